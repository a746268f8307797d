"""The real game in a real window: a private Xvfb display, the game on it, keys pressed with
xdotool and screenshots read back as pixels.

Each test starts its own X server on a free display number and ends everything it started.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import struct
import unittest
import zlib

BUILD_DIR = os.environ.get("VANTEL_BUILD_DIR", "")
SOURCE_DIR = os.environ.get("VANTEL_SOURCE_DIR", "")
# Screenshots are kept here so that a person can look at them after a run.
SHOTS_DIR = os.environ.get("VANTEL_SHOTS_DIR") or os.path.join(tempfile.gettempdir(), "vantel-shots")

# The game's colours as drawn on the screen.
BLACK = (0, 0, 0)
YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)
SHIP_OUTLINE = (0x1C, 0x18, 0x38)  # the darkest colour of Unit.png
LABEL_BLUE = (0xD0, 0xDC, 0xFF)  # the labels' shading

# What one picture of the game measures: 640 x 480, the playfield below a 64-pixel bar.
GAME_W, GAME_H, HUD_H = 640, 480, 64
# The ship's centre on the screen when its run-in is over (playfield 32, 208).
SHIP_REST = (32, 272)

# How long to wait for what should come at once (a window, a picture, a program's end)
# before calling it a hang. Waits poll and end as soon as the thing is there, so the margin
# costs nothing on a quick machine; it is for a loaded 2-core one running the sanitizer build.
LONG_WAIT_S = 20.0


# evilwm asks for the font "variable" for its window titles, which a machine without X fonts
# lacks, and then gives up; "fixed" is built into every X server.
WINDOW_MANAGER = ["evilwm", "-fn", "fixed"]


def keep_recording(path, name):
    """Leaves a real game's replay in the folder VANTEL_RECORDINGS names (when it does), where
    tests/replay_table.py checks it on the other platforms."""
    folder = os.environ.get("VANTEL_RECORDINGS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(path, os.path.join(folder, name))


def require_tools(*names):
    """Skips the test, saying what is missing, when a tool it drives is not installed."""
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        raise unittest.SkipTest("not installed: " + ", ".join(missing))


def wait_for(predicate, timeout, interval=0.02):
    """Polls until predicate() returns something true, and returns it; None on time-out."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(interval)


class Picture:
    """A screenshot as rows of RGB pixels."""

    def __init__(self, width, height, rgb, path):
        self.width, self.height, self.rgb, self.path = width, height, rgb, path

    @staticmethod
    def from_ppm(data, path):
        """Reads a binary PPM (P6, 8 bits) as written by ImageMagick."""
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"not an 8-bit binary PPM: {fields}")
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, data[pos + 1:pos + 1 + width * height * 3], path)

    def save_png(self):
        """Writes the picture to self.path as a PNG, for a person to look at."""
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(self.path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def points(self, colour, box=None):
        """Every (x, y) of that colour inside box = (x0, y0, x1, y1), far edges excluded."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(int(x0), 0), max(int(y0), 0)
        x1, y1 = min(int(x1), self.width), min(int(y1), self.height)
        pattern, found = bytes(colour), []
        for y in range(y0, y1):
            row = self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
            at = row.find(pattern)
            while at >= 0:
                if at % 3 == 0:
                    found.append((x0 + at // 3, y))
                at = row.find(pattern, at + 1)
        return found

    def bounds(self, colour, box=None):
        """The smallest box (x0, y0, x1, y1) holding every pixel of that colour, or None."""
        found = self.points(colour, box)
        if not found:
            return None
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def all_black(self, box):
        x0, y0, x1, y1 = box
        if x1 <= x0 or y1 <= y0:
            return True
        zeros = bytes((x1 - x0) * 3)
        return all(self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3] == zeros
                   for y in range(y0, y1))

    def crop(self, box):
        x0, y0, x1, y1 = box
        return [self.at(x, y) for y in range(y0, y1) for x in range(x0, x1)]


class XDisplay:
    """A private Xvfb screen. Use as a context manager; `run` and `start` talk to it."""

    def __init__(self, width=1024, height=768):
        require_tools("Xvfb", "xdotool", "import")
        self.size = (width, height)
        self.processes = []
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display number and writes it to the pipe.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        # The game saves a replay of every game: into a folder of this display's own, never
        # the tester's.
        self.data_home = tempfile.mkdtemp(prefix="vantel-data-")
        self.env = dict(os.environ, DISPLAY=self.name, XDG_DATA_HOME=self.data_home)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            stop(process)
        stop(self.server)
        shutil.rmtree(self.data_home, ignore_errors=True)

    def run(self, *args, check=True):
        """Runs a command against this display and returns its output."""
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                                timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args} failed: {result.stderr.strip()}")
        return result.stdout

    def start(self, args, cwd=None):
        """Starts a program on this display; it is ended with the display."""
        process = subprocess.Popen(args, env=self.env, cwd=cwd, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True,
                                   preexec_fn=default_signals)
        self.processes.append(process)
        return process

    def start_window_manager(self, timeout=LONG_WAIT_S):
        """Starts evilwm and waits until it has taken over the screen: a game that maps its
        window while the manager is still doing so once drew an X error from SDL."""
        require_tools("evilwm", "xprop")
        self.start(WINDOW_MANAGER)
        taken = wait_for(lambda: "window id" in self.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), timeout, 0.05)
        if not taken:
            raise RuntimeError("the window manager did not take over the screen")

    def find_window(self, name, timeout=LONG_WAIT_S):
        """The id of the first window whose whole title matches `name`, a regular
        expression."""
        def search():
            out = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$",
                           check=False)
            return out.split()[0] if out.split() else None
        return wait_for(search, timeout, 0.05)

    def geometry(self, window):
        """(x, y, width, height) of a window, as the X server has it."""
        values = dict(line.split("=", 1) for line in
                      self.run("xdotool", "getwindowgeometry", "--shell", window).split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def wait_for_shot(self, label, check, window="root", timeout=LONG_WAIT_S):
        """Takes screenshots until check(picture) holds; returns the last one either way."""
        last = []

        def attempt():
            last[:] = [self.screenshot(label, window)]
            return check(last[0])
        wait_for(attempt, timeout)
        return last[0]

    def screenshot(self, label, window="root"):
        os.makedirs(SHOTS_DIR, exist_ok=True)
        ppm = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "ppm:-"],
                             env=self.env, capture_output=True, timeout=30, check=True).stdout
        picture = Picture.from_ppm(ppm, os.path.join(SHOTS_DIR, f"{label}.png"))
        picture.save_png()
        return picture


def make_package(generator, work):
    """Makes the build's package with CPack's generator (DEB, ZIP) in the folder work and
    returns its path."""
    built = subprocess.run(
        ["cpack", "-G", generator, "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
         "-B", work], capture_output=True, text=True, timeout=600)
    if built.returncode != 0:
        raise RuntimeError("cpack failed:\n" + built.stdout + built.stderr)
    suffix = "." + generator.lower()
    return next(os.path.join(work, f) for f in os.listdir(work) if f.endswith(suffix))


def default_signals():
    # A child of a non-interactive shell's background job starts with SIGINT ignored, and
    # SDL leaves an ignored SIGINT alone; the game must see Ctrl+C as a user's terminal
    # would send it.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    signal.signal(signal.SIGTERM, signal.SIG_DFL)


def stop(process):
    if process.poll() is None:
        process.kill()
    try:
        process.communicate(timeout=10)
    except (subprocess.TimeoutExpired, ValueError):
        pass


class Game:
    """The vantel binary running in a window on a display."""

    # What a subclass running the game another way (under Wine) changes: the binary's name in
    # the build, and how long its window may take to appear.
    EXE_NAME = "vantel"
    WINDOW_WAIT_S = LONG_WAIT_S

    def __init__(self, display, exe=None, cwd=None, args=(), title="Vantel"):
        """`title` is a regular expression for the window's whole title."""
        self.display = display
        self.exe = exe or os.path.join(BUILD_DIR, self.EXE_NAME)
        if not os.path.exists(self.exe):
            raise RuntimeError(f"no game binary at {self.exe}")
        self.before_start()
        self.process = display.start(self.command(args), cwd=cwd or SOURCE_DIR)
        self.stdout = self.stderr = None
        self.window = display.find_window(title, self.WINDOW_WAIT_S)
        if self.window is None:
            self.process.kill()
            _, err = self.process.communicate()
            raise RuntimeError(f"the game's window did not appear; stderr: {err}")

    def before_start(self):
        """Readies whatever the game runs under, just before it starts."""

    def command(self, args):
        """The command line that starts the game with `args`."""
        return [self.exe, *args]

    def screenshot(self, label):
        return self.display.screenshot(label, self.window)

    def wait_for_end(self, timeout=LONG_WAIT_S):
        """Waits for the game to end and returns its exit code; its stderr is kept in
        self.stderr. Fails the wait (TimeoutExpired) if it is still running then."""
        self.stdout, self.stderr = self.process.communicate(timeout=timeout)
        return self.process.returncode

    def focus(self):
        self.display.run("xdotool", "windowfocus", "--sync", self.window)

    def wait_for_shot(self, label, check, timeout=LONG_WAIT_S):
        """Screenshots of the window until check(picture) holds; the last one either way."""
        return self.display.wait_for_shot(label, check, self.window, timeout)


def find_ship(picture, box=(0, HUD_H, 400, GAME_H)):
    """The centre of the ship's outline in the box, or None. The ship blinks for two seconds
    after its run-in, so a single screenshot may not show it."""
    found = picture.bounds(SHIP_OUTLINE, box)
    if found is None:
        return None
    return ((found[0] + found[2]) / 2, (found[1] + found[3]) / 2)


def label_pixels(picture, box):
    """Pixels of the HUD labels (white and light blue) inside a box."""
    return picture.points(WHITE, box) + picture.points(LABEL_BLUE, box)
