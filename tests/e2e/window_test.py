"""The game's window: what it shows, and how the program ends."""

import os
import signal
import subprocess
import time
import unittest

from xharness import (BLACK, BUILD_DIR, GAME_W, HUD_H, YELLOW, Game, XDisplay, label_pixels)

# A quit request is seen before the next frame (16 or 17 ms); this leaves room for a busy CI.
QUIT_WITHIN_S = 1.0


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

    def test_quit_request_ends_with_0_at_once(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig.name), XDisplay() as display:
                game = Game(display)
                game.wait_for_shot(f"window-before-{sig.name}", lambda p: p.at(320, 300) == YELLOW)
                sent = time.monotonic()
                game.process.send_signal(sig)
                _, err = game.process.communicate(timeout=10)
                took = time.monotonic() - sent
                code = game.process.returncode
                print(f"{sig.name}: exit {code} after {took * 1000:.0f} ms")
                self.assertEqual(code, 0, err)
                self.assertLess(took, QUIT_WITHIN_S)

    def test_without_a_display_exits_255_at_once(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        started = time.monotonic()
        result = subprocess.run([os.path.join(BUILD_DIR, "vantel")], env=env,
                                capture_output=True, text=True, timeout=20)
        took = time.monotonic() - started
        print(f"exit {result.returncode} after {took * 1000:.0f} ms: {result.stderr.strip()}")
        self.assertEqual(result.returncode, 255)
        self.assertIn("no usable display", result.stderr)
        self.assertLess(took, 5.0)


if __name__ == "__main__":
    unittest.main()
