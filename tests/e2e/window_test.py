"""The game's window: what it shows, and how the program ends."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from xharness import (BLACK, BUILD_DIR, GAME_W, HUD_H, LONG_WAIT_S, SOURCE_DIR, YELLOW, Game,
                      XDisplay, find_ship, label_pixels)

IMAGES = ["Score.png", "HighScore.png", "Number.png", "Unit.png"]


def without_display():
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}


class WindowTest(unittest.TestCase):
    def test_shows_the_hud_bar_with_both_labels_over_the_yellow_field(self):
        with XDisplay() as display:
            game = Game(display)
            self.assertEqual(display.geometry(game.window)[2:], (640, 480))
            title = display.run("xdotool", "getwindowname", game.window).strip()
            self.assertEqual(title, "Vantel")
            shot = game.wait_for_shot("window-hud", lambda p: p.at(320, 300) == YELLOW)
            self.assertEqual((shot.width, shot.height), (640, 480))
            # The bar: black, but for the two labels at its left and right half.
            score = label_pixels(shot, (0, 0, 160, HUD_H))
            high_score = label_pixels(shot, (320, 0, 480, HUD_H))
            self.assertGreater(len(score), 200)
            self.assertGreater(len(high_score), 400)
            self.assertEqual(label_pixels(shot, (160, 0, 320, HUD_H)), [])
            self.assertTrue(shot.all_black((0, 20, GAME_W, HUD_H)))
            # The field: yellow from the bar down, corner to corner.
            for point in [(0, HUD_H), (639, HUD_H), (0, 479), (639, 479), (320, 240)]:
                self.assertEqual(shot.at(*point), YELLOW, point)
            self.assertEqual(shot.at(320, HUD_H - 1), BLACK)

    def test_a_window_shown_again_is_drawn_whole(self):
        # Most frames send only the rows that changed. Moved off the screen, the window loses
        # what it showed there; back on, even the rows that never change must be drawn again.
        with XDisplay() as display:
            game = Game(display)
            game.wait_for_shot("window-before-move", lambda p: p.at(320, 300) == YELLOW)
            x, y = display.geometry(game.window)[:2]
            display.run("xdotool", "windowmove", "--sync", game.window, "1000", str(y))
            display.run("xdotool", "windowmove", "--sync", game.window, str(x), str(y))

            # The bar's labels stay as they are while nothing is shot: only a whole send
            # brings them back.
            def whole(picture):
                return (len(label_pixels(picture, (0, 0, 160, HUD_H))) > 200 and
                        len(label_pixels(picture, (320, 0, 480, HUD_H))) > 400 and
                        picture.all_black((0, 20, GAME_W, HUD_H)))
            shot = game.wait_for_shot("window-after-move", whole)
            self.assertTrue(whole(shot), "rows the frames leave alone were not drawn again")

    def test_quit_request_ends_the_game_with_0(self):
        # What the player sees: the game ends, cleanly, and does not hang. How fast is the
        # pacing probe's to measure; a loaded machine running the sanitizer build is slow.
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig.name), XDisplay() as display:
                game = Game(display)
                game.wait_for_shot(f"window-before-{sig.name}", lambda p: p.at(320, 300) == YELLOW)
                sent = time.monotonic()
                game.process.send_signal(sig)
                code = game.wait_for_end()
                print(f"{sig.name}: exit {code} after {(time.monotonic() - sent) * 1000:.0f} ms")
                self.assertEqual(code, 0, game.stderr)

    def test_a_window_destroyed_from_outside_ends_the_game_as_a_close_does(self):
        # Some desktops and tools destroy a window instead of asking it to close.
        with XDisplay() as display:
            game = Game(display)
            game.wait_for_shot("window-before-destroy", lambda p: p.at(320, 300) == YELLOW)
            display.run("xdotool", "windowclose", game.window)
            code = game.wait_for_end()
            self.assertEqual(code, 0, game.stderr)
            self.assertNotIn("BadWindow", game.stderr)
            self.assertNotIn("X Error", game.stderr)

    def test_opens_at_the_largest_whole_scale_the_desktop_holds(self):
        for screen, size in [((1920, 1080), (1280, 960)), ((1000, 700), (640, 480))]:
            with self.subTest(screen=screen), XDisplay(*screen) as display:
                game = Game(display)
                self.assertEqual(display.geometry(game.window)[2:], size)
                # The picture fills the window, each game pixel a square block.
                shot = game.wait_for_shot(f"window-{screen[0]}x{screen[1]}",
                                          lambda p: p.at(p.width // 2, p.height * 5 // 8) == YELLOW)
                scale = size[0] // GAME_W
                self.assertEqual((shot.width, shot.height), size)
                self.assertEqual(shot.at(0, HUD_H * scale), YELLOW)
                self.assertEqual(shot.at(0, HUD_H * scale - 1), BLACK)

    def test_without_a_display_says_so_in_one_line(self):
        # (environment, what the line must name)
        cases = [({}, "neither DISPLAY nor WAYLAND_DISPLAY is set"),
                 ({"DISPLAY": ":64999"}, "DISPLAY=:64999")]
        for extra, named in cases:
            with self.subTest(env=extra):
                result = subprocess.run([os.path.join(BUILD_DIR, "vantel")],
                                        env=dict(without_display(), **extra),
                                        capture_output=True, text=True, timeout=LONG_WAIT_S)
                print(f"exit {result.returncode}: {result.stderr.strip()}")
                self.assertEqual(result.returncode, 255)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("vantel: no usable display"), lines[0])
                self.assertIn(named, lines[0])


class ImagesTest(unittest.TestCase):
    """Where the game finds its images, and what it says when it cannot load one."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="vantel-images-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.elsewhere = os.path.join(self.work, "home")
        os.makedirs(self.elsewhere)

    def copy_of_the_game(self, broken_ship):
        """The game and its images in a folder of their own, the ship's picture spoilt by
        broken_ship(path); returns the executable's path."""
        folder = os.path.join(self.work, "game")
        os.makedirs(os.path.join(folder, "data/img"))
        exe = shutil.copy(os.path.join(BUILD_DIR, "vantel"), folder)
        for image in IMAGES:
            shutil.copy(os.path.join(SOURCE_DIR, "data/img", image),
                        os.path.join(folder, "data/img"))
        broken_ship(os.path.join(folder, "data/img/Unit.png"))
        return exe

    def test_the_built_game_finds_its_images_from_any_folder(self):
        with XDisplay() as display:
            game = Game(display, cwd=self.elsewhere)
            shot = game.wait_for_shot("images-elsewhere", lambda p: find_ship(p) is not None)
            self.assertIsNotNone(find_ship(shot), shot.path)
            self.assertGreater(len(label_pixels(shot, (0, 0, 160, HUD_H))), 200, shot.path)
            game.process.terminate()
            self.assertEqual(game.wait_for_end(), 0)
            # Nothing to report but how the game ended.
            self.assertRegex(game.stderr, r"^vantel: closed after \d+ frames \([^\n]*\n$")

    def test_an_image_that_cannot_be_loaded_is_named_in_one_line(self):
        def truncate(path):
            with open(path, "r+b") as image:
                image.truncate(os.path.getsize(path) // 2)

        def link_to_zero(path):
            os.remove(path)
            os.symlink("/dev/zero", path)

        # (how the picture is spoilt, the reason the line gives)
        cases = [(os.remove, "not found"), (truncate, "truncated or damaged PNG data"),
                 (link_to_zero, "not a regular file")]
        for spoil, reason in cases:
            with self.subTest(reason=reason), XDisplay() as display:
                exe = self.copy_of_the_game(spoil)
                game = Game(display, exe=exe, cwd=self.elsewhere)
                # The game runs on without the ship: the labels are there.
                game.wait_for_shot(f"images-{spoil.__name__}",
                                   lambda p: len(label_pixels(p, (0, 0, 160, HUD_H))) > 200)
                game.process.terminate()
                self.assertEqual(game.wait_for_end(), 0)
                # The image's line, then the game's own at its end.
                lines = game.stderr.splitlines()
                self.assertEqual(len(lines), 2, game.stderr)
                self.assertTrue(lines[0].startswith("vantel: cannot load image data/img/Unit.png"),
                                lines[0])
                self.assertTrue(lines[1].startswith("vantel: closed after "), lines[1])
                self.assertIn(reason, lines[0])
                for folder in [self.elsewhere, os.path.dirname(exe)]:
                    self.assertIn(os.path.realpath(folder), lines[0])
                shutil.rmtree(os.path.dirname(exe))


if __name__ == "__main__":
    unittest.main()
