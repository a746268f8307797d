"""vantel.exe under Wine in a real window with a window manager: what it shows, keys, resizing,
fullscreen, Alt+F4, and the zip unpacked elsewhere. Each test starts its own Xvfb."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

from scaling_test import problems, shows_one_x
from ship_test import BOSS_LEFT, assert_flew_right_and_fired
from same_frames_test import LINUX_SIM, WINDOWS_SIM
from wine_harness import WineGame, run_windows_program
from xharness import (GAME_H, GAME_W, HUD_H, LONG_WAIT_S, SHIP_REST, SOURCE_DIR, YELLOW, XDisplay,
                      find_ship, keep_recording, label_pixels, make_package, require_tools,
                      wait_for)

IMAGES = ["HighScore.png", "Number.png", "Score.png", "Unit.png"]


def shows_the_game(picture):
    """The bar with both labels, and the ship at rest after its run-in: all the images were
    loaded."""
    ship = find_ship(picture)
    return (len(label_pixels(picture, (0, 0, 160, HUD_H))) > 200 and
            len(label_pixels(picture, (320, 0, 480, HUD_H))) > 400 and
            ship is not None and abs(ship[0] - SHIP_REST[0]) <= 1 and
            abs(ship[1] - SHIP_REST[1]) <= 1)


class WineGameTest(unittest.TestCase):
    def start(self, display, **where):
        display.start_window_manager()
        return self.launch(display, **where)

    def launch(self, display, **where):
        """The game on a display whose window manager runs; starting Wine anew ends the
        game started before it."""
        game = WineGame(display, **where)
        self.addCleanup(lambda: game.process.poll() is None and game.process.kill())
        return game

    def test_window_shows_the_bar_with_both_labels_and_the_ship(self):
        with XDisplay() as display:
            game = self.start(display)
            self.assertEqual(display.geometry(game.window)[2:], (GAME_W, GAME_H))
            shot = game.wait_for_shot("wine-window", shows_the_game)
            self.assertEqual((shot.width, shot.height), (GAME_W, GAME_H))
            self.assertTrue(shows_the_game(shot), shot.path)
            self.assertEqual(label_pixels(shot, (160, 0, 320, HUD_H)), [], shot.path)
            for point in [(0, HUD_H), (639, HUD_H), (0, 479), (639, 479)]:
                self.assertEqual(shot.at(*point), YELLOW, (point, shot.path))

    def test_holding_right_and_z_flies_right_and_fires(self):
        with XDisplay() as display:
            game = self.start(display)
            game.wait_for_shot("wine-before-keys", lambda p: p.at(320, 300) == YELLOW)
            # Slowly (Shift), so that slow screenshots still find the ship between its blinks.
            game.hold("Shift_L", "Right", "z")
            try:
                found = []

                def flown_right():
                    picture = game.screenshot("wine-right-z")
                    found[:] = [picture, find_ship(picture)]
                    return found[1] and found[1][0] > SHIP_REST[0] + 60
                wait_for(flown_right, 10.0)
            finally:
                game.release("Shift_L", "Right", "z")
            shot, ship = found
            assert_flew_right_and_fired(self, shot, ship)
            self.assertLess(ship[0], BOSS_LEFT)

    def test_opens_at_the_largest_whole_scale_and_scales_the_picture_when_resized(self):
        cases = [
            # window size, where the picture goes (x, y, w, h), whole-number scale
            ((1280, 960), (0, 0, 1280, 960), True),
            ((1000, 600), (100, 0, 800, 600), False),
            ((400, 600), (0, 150, 400, 300), False),
        ]
        with XDisplay(1600, 1200) as display:
            game = self.start(display)
            self.assertEqual(display.geometry(game.window)[2:], (1280, 960))
            # Screenshots show only what is on the screen: keep the whole window on it.
            display.run("xdotool", "windowmove", "--sync", game.window, "0", "0")
            display.run("xdotool", "windowsize", "--sync", game.window, str(GAME_W), str(GAME_H))
            reference = game.wait_for_shot("wine-scale-1x", shows_one_x)
            self.assertTrue(shows_one_x(reference), reference.path)
            for (width, height), area, whole in cases:
                with self.subTest(size=f"{width}x{height}"):
                    display.run("xdotool", "windowsize", "--sync", game.window,
                                str(width), str(height))
                    picture = game.wait_for_shot(
                        f"wine-scale-{width}x{height}",
                        lambda p: (p.width, p.height) == (width, height) and
                        not problems(p, reference, area, whole))
                    self.assertEqual((picture.width, picture.height), (width, height))
                    self.assertEqual(problems(picture, reference, area, whole), [], picture.path)

    def test_f11_and_alt_enter_fill_the_screen_and_back(self):
        with XDisplay(1600, 1000) as display:
            display.start_window_manager()
            for keys in ("F11", "alt+Return"):
                with self.subTest(keys=keys):
                    # A game nobody steers is lost in about 25 s: a fresh one for each key
                    # keeps a slow run inside it.
                    game = self.launch(display)
                    display.run("xdotool", "windowsize", "--sync", game.window,
                                str(GAME_W), str(GAME_H))
                    reference = game.wait_for_shot("wine-fullscreen-1x", shows_one_x)
                    self.assertTrue(shows_one_x(reference), reference.path)
                    game.hold(keys)
                    game.release(keys)
                    full = wait_for(lambda: display.geometry(game.window) == (0, 0, 1600, 1000),
                                    LONG_WAIT_S)
                    self.assertTrue(full, display.geometry(game.window))
                    # Twice the size fills 24/25 of the height: whole-number scaled.
                    area = (160, 20, 1280, 960)
                    picture = display.wait_for_shot(
                        f"wine-fullscreen-{keys}", lambda p: not problems(p, reference, area, True))
                    self.assertEqual(problems(picture, reference, area, True), [], picture.path)
                    game.hold(keys)
                    game.release(keys)
                    back = wait_for(lambda: display.geometry(game.window)[2:] == (GAME_W, GAME_H),
                                    LONG_WAIT_S)
                    self.assertTrue(back, display.geometry(game.window))

    def test_alt_f4_ends_the_game_with_0(self):
        with XDisplay() as display:
            game = self.start(display)
            game.wait_for_shot("wine-before-alt-f4", lambda p: p.at(320, 300) == YELLOW)
            game.hold("alt+F4")
            game.release("alt+F4")
            self.assertEqual(game.wait_for_end(), 0, game.stderr)

    def test_a_game_played_on_windows_leaves_a_replay_that_linux_and_windows_verify(self):
        if not os.access(LINUX_SIM, os.X_OK):
            self.fail(f"no Linux vantel-sim at '{LINUX_SIM}': set VANTEL_LINUX_SIM "
                      "(scripts/windows does)")
        with XDisplay() as display, tempfile.TemporaryDirectory(dir=SOURCE_DIR) as folder:
            replay = os.path.relpath(os.path.join(folder, "windows.vrp"), SOURCE_DIR)
            game = self.start(display, args=["--record", replay])
            game.wait_for_shot("wine-before-record", lambda p: p.at(320, 300) == YELLOW)
            game.hold("Shift_L", "Right", "z")
            time.sleep(1.0)
            game.release("Shift_L", "Right", "z")
            game.hold("alt+F4")
            game.release("alt+F4")
            self.assertEqual(game.wait_for_end(), 0, game.stderr)
            self.assertRegex(game.stderr, r"(?m)^vantel: closed after (\d+) frames .*; replay: ")
            frames = re.search(r"closed after (\d+) frames", game.stderr).group(1)
            verdict = f"{replay}: verified: closed after {frames} frames\n"
            on_linux = subprocess.run([LINUX_SIM, "--verify", replay], cwd=SOURCE_DIR,
                                      capture_output=True, text=True, timeout=LONG_WAIT_S)
            self.assertEqual(on_linux.stdout, verdict)
            on_windows = run_windows_program([WINDOWS_SIM, "--verify", replay])
            self.assertEqual(on_windows.stdout.replace("\r\n", "\n"), verdict)
            keep_recording(os.path.join(SOURCE_DIR, replay), "wine.vrp")


class WindowsPackageTest(unittest.TestCase):
    """The zip CPack makes, unpacked into a fresh folder."""

    @classmethod
    def setUpClass(cls):
        require_tools("cpack")
        cls.work = tempfile.mkdtemp(prefix="vantel-zip-")
        cls.zip = make_package("ZIP", cls.work)
        cls.root = os.path.join(cls.work, "unpacked")
        with zipfile.ZipFile(cls.zip) as archive:
            archive.extractall(cls.root)
            cls.names = archive.namelist()
        cls.folder = os.path.join(cls.root, os.path.basename(cls.zip)[:-len(".zip")])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_zip_holds_the_game_its_images_a_readme_and_the_licences(self):
        self.assertRegex(os.path.basename(self.zip), r"^vantel-\d+\.\d+\.\d+-win64\.zip$")
        top = os.path.basename(self.folder)
        files = sorted(name[len(top) + 1:] for name in self.names if not name.endswith("/"))
        self.assertEqual(files, sorted(
            ["vantel.exe", "README.txt"] + ["data/img/" + image for image in IMAGES] +
            ["licenses/" + name for name in ("Vantel.txt", "SDL2.txt", "stb.txt",
                                             "MinGW-w64.txt")]))
        with open(os.path.join(self.folder, "README.txt"), "rb") as readme:
            text = readme.read()
        self.assertIn(b"vantel.exe", text)
        self.assertIn(b"Alt+Enter", text)
        self.assertNotIn(b"\n", text.replace(b"\r\n", b""), "README.txt has bare line ends")

    def test_unpacked_game_started_from_another_folder_finds_its_images(self):
        elsewhere = os.path.join(self.work, "elsewhere")
        os.makedirs(elsewhere)
        with XDisplay() as display:
            display.start_window_manager()
            game = WineGame(display, exe=os.path.join(self.folder, "vantel.exe"), cwd=elsewhere)
            try:
                shot = game.wait_for_shot("wine-unzipped", shows_the_game)
                self.assertTrue(shows_the_game(shot), shot.path)
                game.hold("alt+F4")
                game.release("alt+F4")
                self.assertEqual(game.wait_for_end(), 0, game.stderr)
                self.assertNotIn("cannot load image", game.stderr)
            finally:
                if game.process.poll() is None:
                    game.process.kill()


if __name__ == "__main__":
    unittest.main()
