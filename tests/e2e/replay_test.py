"""Replays of real games in the window: a game played with real key presses leaves a replay
that vantel-sim verifies, a replay plays back in the window and verifies there, and a replays
folder that cannot be written costs one warning."""

import os
import re
import subprocess
import tempfile
import time
import unittest

from xharness import (BUILD_DIR, LONG_WAIT_S, SOURCE_DIR, XDisplay, Game, find_ship,
                      keep_recording, label_pixels, HUD_H)

SIM = os.path.join(BUILD_DIR, "vantel-sim")
# What the game says when it ends: how, after how long, and where its replay went.
END_LINE = re.compile(r"^vantel: (won|lost|closed) after (\d+) frames \(\d+\.\d s\); (.*)$")


def end_line(test, stderr):
    lines = stderr.splitlines()
    test.assertEqual(len(lines), 1, stderr)
    match = END_LINE.match(lines[0])
    test.assertIsNotNone(match, lines[0])
    return match


class ReplayTest(unittest.TestCase):
    def test_a_game_played_with_keys_leaves_a_replay_that_verifies(self):
        with XDisplay() as display:
            game = Game(display)
            game.focus()
            # Past the run-in, then steer and fire, then steer another way.
            time.sleep(1.5)
            for keys, seconds in ((["Right", "z"], 1.0), (["Up"], 0.5), (["Shift_L", "Down"], 0.5)):
                display.run("xdotool", "keydown", "--window", game.window, *keys)
                time.sleep(seconds)
                display.run("xdotool", "keyup", "--window", game.window, *keys)
            game.process.terminate()
            self.assertEqual(game.wait_for_end(), 0)
            match = end_line(self, game.stderr)
            self.assertEqual(match.group(1), "closed")
            frames = int(match.group(2))
            folder = os.path.join(display.data_home, "vantel", "replays")
            saved = os.listdir(folder)
            self.assertEqual(len(saved), 1, saved)
            self.assertRegex(saved[0], r"^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_closed\.vrp$")
            path = os.path.join(folder, saved[0])
            self.assertEqual(match.group(3), f"replay: {path}")

            verified = subprocess.run([SIM, "--verify", path], capture_output=True, text=True,
                                      timeout=LONG_WAIT_S)
            self.assertEqual(verified.returncode, 0, verified.stdout)
            self.assertEqual(verified.stdout, f"{path}: verified: closed after {frames} frames\n")
            # The keys pressed are in it.
            keys = subprocess.run([SIM, "--replay", path, "--record", "-", "--quiet"],
                                  capture_output=True, text=True, timeout=LONG_WAIT_S).stdout
            for held in ("Right+Z", "Up", "Down+Shift"):
                self.assertIn(f" {held}\n", keys)
            keep_recording(path, "linux-window.vrp")

    def test_a_replay_plays_in_the_window_and_verifies(self):
        with XDisplay() as display:
            game = Game(display, args=["--replay", "tests/replays/won-seed1.vrp"],
                        title="Vantel replay: .*")
            # At the game's own pace first: the ship and the score are there, and the title
            # says how the replay plays.
            shot = game.wait_for_shot("replay-1x", lambda p: find_ship(p) is not None)
            self.assertIsNotNone(find_ship(shot), shot.path)
            self.assertGreater(len(label_pixels(shot, (0, 0, 160, HUD_H))), 200, shot.path)
            title = display.run("xdotool", "getwindowname", game.window)
            self.assertRegex(title, r"^Vantel replay: 1x, frame \d+ of 3511 \(keys 1 2 4 8 0")
            game.focus()
            display.run("xdotool", "key", "--window", game.window, "0")
            self.assertEqual(game.wait_for_end(), 0, game.stderr)
            self.assertEqual(game.stdout, "verified: won after 3511 frames\n")

    def test_a_replays_folder_that_cannot_be_written_costs_one_warning(self):
        with XDisplay() as display, tempfile.TemporaryDirectory() as work:
            blocker = os.path.join(work, "not a folder")
            with open(blocker, "w") as file:
                file.write("x")
            display.env["XDG_DATA_HOME"] = blocker
            game = Game(display)
            time.sleep(0.5)
            game.process.terminate()
            self.assertEqual(game.wait_for_end(), 0)
            match = end_line(self, game.stderr)
            self.assertTrue(match.group(3).startswith("the replay was not saved: cannot make "
                                                      "the folder"), match.group(3))
            self.assertEqual(os.listdir(work), ["not a folder"])


if __name__ == "__main__":
    unittest.main()
