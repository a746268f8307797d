#!/usr/bin/env python3
"""The replays of real games, one recorded on each platform (the Linux window, the page in
Chromium, vantel.exe under Wine), each checked on all three: verified by the Linux vantel-sim,
the WebAssembly one under Node and vantel-sim.exe under Wine, and played to its end in the
Linux window, the page and vantel.exe. Prints the two tables, recorded on by checked on, and
exits 1 unless every cell says the same verdict.

scripts/test runs it last, when its stages have left the three replays in VANTEL_RECORDINGS:

  tests/replay_table.py --root . --recordings build/recordings --linux build \\
      --web build-web --windows build-win --shots build/shots
"""

import argparse
import os
import re
import subprocess
import sys

RECORDED_ON = {
    "linux-window.vrp": "Linux window",
    "page.vrp": "page (Chromium)",
    "wine.vrp": "vantel.exe (Wine)",
}
CHECKED_ON = ["Linux", "WebAssembly", "Windows"]
# A whole game's check takes a fraction of a second; Wine's first start in a while takes
# several.
RUN_WAIT_S = 180


def run(command, cwd, env=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=RUN_WAIT_S,
                          env=env)
    return done.stdout.replace("\r\n", "\n").strip() or done.stderr.strip()


def verdict(line):
    """The verdict of a --verify line or a playback's last words: "verified: won after N
    frames", or the whole line when it is something else."""
    at = line.find("verified: ")
    return line[at:] if at >= 0 else line


def verify_all(args, files):
    relative = [os.path.relpath(f, args.root) for f in files]
    programs = {
        "Linux": [os.path.join(args.linux, "vantel-sim")],
        "WebAssembly": ["node", os.path.join(args.web, "vantel-sim.js")],
        "Windows": [os.path.join(args.windows, "wine-run"),
                    os.path.join(args.windows, "vantel-sim.exe")],
    }
    cells = {}
    for where, program in programs.items():
        for file, rel in zip(files, relative):
            cells[(file, where)] = verdict(run(program + ["--verify", rel], args.root))
    return cells


# Screenshots show a replay four seconds in, or a second before its end for a shorter one.
SHOT_FRAME = 240
TITLE_FRAMES = re.compile(r"frame (\d+) of (\d+)")


def a_while_in(display, game):
    """Whether the replay in the game's window is SHOT_FRAME frames in or near its end, as
    its title says; or has ended."""
    if game.process.poll() is not None:
        return True
    title = display.run("xdotool", "getwindowname", game.window, check=False)
    match = TITLE_FRAMES.search(title)
    return bool(match) and int(match.group(1)) >= min(SHOT_FRAME, int(match.group(2)) - 60)


def play_in_windows(args, files):
    """Each replay in the Linux game's window and in vantel.exe's, sped up with 0: what each
    printed at its end, or why it did not."""
    os.environ["VANTEL_BUILD_DIR"] = args.windows
    os.environ["VANTEL_SOURCE_DIR"] = args.root
    os.environ["VANTEL_SHOTS_DIR"] = args.shots
    sys.path[:0] = [os.path.join(args.root, "tests", "e2e"),
                    os.path.join(args.root, "tests", "windows")]
    from wine_harness import WineGame
    from xharness import Game, XDisplay, wait_for

    cells = {}
    for file in files:
        rel = os.path.relpath(file, args.root)
        name = os.path.basename(file)[:-len(".vrp")]
        for where in ("Linux", "Windows"):
            try:
                with XDisplay() as display:
                    display.start_window_manager()
                    replay = ["--replay", rel]
                    title = "Vantel replay: .*"
                    if where == "Linux":
                        game = Game(display, exe=os.path.join(args.linux, "vantel"), args=replay,
                                    title=title)
                    else:
                        game = WineGame(display, exe=os.path.join(args.windows, "vantel.exe"),
                                        args=replay, title=title)
                    wait_for(lambda: a_while_in(display, game), 30)
                    if game.process.poll() is None:
                        game.screenshot(f"replay-{where.lower()}-{name}")
                    # A short replay may have ended by now, its window with it.
                    display.run("xdotool", "windowfocus", "--sync", game.window, check=False)
                    display.run("xdotool", "key", "0", check=False)
                    game.wait_for_end(RUN_WAIT_S)
                    said = (game.stdout or "").replace("\r\n", "\n").strip()
                    cells[(file, where)] = verdict(said or (game.stderr or "").strip())
            except Exception as error:  # one cell's failure is that cell's verdict
                cells[(file, where)] = f"failed: {error}"
    return cells


def play_in_page(args, files):
    # Puppeteer as scripts/web installed it for the page's tests.
    modules = os.path.join(args.web, "node", "node_modules")
    env = dict(os.environ, NODE_PATH=os.pathsep.join([modules, "/usr/share/nodejs"]))
    out = run(["node", os.path.join(args.root, "tests", "web", "watch_replays.cjs"),
               "--site", os.path.join(args.web, "site"), "--shots", args.shots, *files],
              args.root, env)
    cells = {}
    for line in out.splitlines():
        file, _, said = line.partition("\t")
        cells[(file, "WebAssembly")] = verdict(said)
    for file in files:
        cells.setdefault((file, "WebAssembly"), f"failed: {out[-300:]}")
    return cells


def table(title, files, cells, expected):
    print(f"\n{title}")
    print("| recorded on | " + " | ".join(CHECKED_ON) + " |")
    print("|---|" + "---|" * len(CHECKED_ON))
    good = True
    for file in files:
        row = []
        for where in CHECKED_ON:
            said = cells.get((file, where), "not run")
            good &= said == expected[file]
            row.append(said)
        print(f"| {RECORDED_ON[os.path.basename(file)]} | " + " | ".join(row) + " |")
    return good


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    folders = ("root", "recordings", "linux", "web", "windows", "shots")
    for name in folders:
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    for name in folders:
        setattr(args, name, os.path.abspath(getattr(args, name)))
    files = [os.path.join(args.recordings, name) for name in RECORDED_ON]
    missing = [f for f in files if not os.path.exists(f)]
    if missing:
        print("replay table: no recording at " + ", ".join(missing) +
              " (the Linux window's, the page's and Wine's tests leave them there)")
        return 1
    verified = verify_all(args, files)
    # Every cell must say what the platform it was recorded on says of it.
    expected = {f: verified[(f, "Linux")] for f in files}
    for f in files:
        if not expected[f].startswith("verified: "):
            expected[f] = "verified on Linux"
    played = play_in_windows(args, files)
    played.update(play_in_page(args, files))
    good = table("Verified by each platform's vantel-sim", files, verified, expected)
    good &= table("Played to the end in each platform's window or page", files, played,
                  expected)
    print(f"\nScreenshots of each replay playing: {args.shots}/replay-*.png")
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
