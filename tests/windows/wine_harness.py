"""The Windows build's programs under Wine: the game in a window on a private Xvfb display,
and the simulator beside the Linux one."""

import os
import subprocess

from xharness import BUILD_DIR, LONG_WAIT_S, SOURCE_DIR, Game, require_tools

# Runs a Windows program of the build under Wine, in the build's own Wine prefix.
WINE_RUN = os.path.join(BUILD_DIR, "wine-run")
WINE_PREFIX = os.environ.get("WINEPREFIX") or os.path.join(BUILD_DIR, "wine")
# Wine starts a program in about a second; a first start in a fresh prefix, or on a loaded
# machine, takes several.
WINE_WAIT_S = 3 * LONG_WAIT_S


def run_windows_program(args, cwd=None, timeout=120):
    """Runs a Windows program of the build to its end; returns the CompletedProcess. The
    simulator's longest run here takes a few seconds."""
    return subprocess.run([WINE_RUN] + list(args), cwd=cwd or SOURCE_DIR, capture_output=True,
                          text=True, timeout=timeout)


def restart_wine():
    """Ends the prefix's Wine session, so that the next program starts a new one on its own
    display. Wine's desktop takes its size from the display it first started on and keeps
    it: a window on a larger display could not grow past the first one's screen. It ends
    every program of the prefix, so the tests that call it run alone (RUN_SERIAL)."""
    env = dict(os.environ, WINEPREFIX=WINE_PREFIX)
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=60)
    subprocess.run(["wineserver", "-w"], env=env, capture_output=True, timeout=60)


class WineGame(Game):
    """vantel.exe under Wine in a window on a display."""

    EXE_NAME = "vantel.exe"
    WINDOW_WAIT_S = WINE_WAIT_S

    def before_start(self):
        # Each game starts a Wine session of its own, sized to its display.
        require_tools(WINE_RUN)
        restart_wine()

    def command(self, args):
        return [WINE_RUN, self.exe, *args]

    def hold(self, *keys):
        """Presses keys on the focused window through the X server's keyboard, as a person
        does: Wine takes keys from the keyboard, not events sent to one window."""
        self.focus()
        self.display.run("xdotool", "keydown", *keys)

    def release(self, *keys):
        self.display.run("xdotool", "keyup", *keys)
