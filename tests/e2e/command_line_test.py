"""The game's command line: --help and --version answer and exit; anything else is refused
before a window opens. No display is needed."""

import os
import subprocess
import tempfile
import unittest

from xharness import BUILD_DIR, LONG_WAIT_S


def run_game(*args):
    # No display: an argument the game wrongly accepted would fail to open a window (255)
    # instead of starting a game nobody ends.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    return subprocess.run([os.path.join(BUILD_DIR, "vantel"), *args], env=env, cwd=BUILD_DIR,
                          capture_output=True, text=True, timeout=LONG_WAIT_S)


class CommandLineTest(unittest.TestCase):
    def test_help_says_what_the_game_is_its_controls_and_where_its_images_are(self):
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                result = run_game(option)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                text = result.stdout
                self.assertTrue(text.startswith("Usage: vantel"), text)
                for words in ["shooting game", "Up arrow", "Left Shift", "Z ", "fire",
                              "F11", "--version", "--replay FILE", "--record FILE",
                              "data/img"]:
                    self.assertIn(words, text)
                # The folders it looks in, the working directory first.
                folders = text.split("first of these folders that has them:\n")[1].split("\n")
                self.assertEqual(folders[0].strip(),
                                 os.path.realpath(BUILD_DIR) + " (working directory)")
                self.assertEqual(folders[1].strip(), os.path.realpath(BUILD_DIR))

    def test_version_prints_the_version(self):
        result = run_game("--version")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"^vantel \d+\.\d+\.\d+\n$")

    def test_anything_else_is_refused_with_2(self):
        # (arguments, the one named as unexpected)
        cases = [(["--bogus"], "--bogus"), (["game.sav"], "game.sav"), ([""], ""),
                 (["--help", "extra"], "extra"), (["--version", "--help"], "--help"),
                 (["--fullscreen"], "--fullscreen")]
        for args, named in cases:
            with self.subTest(args=args):
                result = run_game(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr,
                                 f'vantel: unexpected argument "{named}"\n'
                                 "Try 'vantel --help'.\n")

    def test_a_file_that_is_not_a_replay_is_refused_with_2_before_a_window_opens(self):
        with tempfile.TemporaryDirectory() as work:
            notes = os.path.join(work, "notes.vrp")
            with open(notes, "w") as file:
                file.write("not a replay\n")
            cases = [(os.path.join(work, "missing.vrp"), "no such file"),
                     (notes, "not a Vantel replay"), (work, "cannot be read")]
            for path, why in cases:
                with self.subTest(why=why):
                    result = run_game("--replay", path)
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertEqual(result.stderr, f"vantel: {path}: {why}\n")


if __name__ == "__main__":
    unittest.main()
