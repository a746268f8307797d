"""The same game on Windows as on Linux, frame for frame: vantel-sim.exe under Wine gives the
trace digests of the Linux build for every regression replay and for whole autopilot games."""

import os
import subprocess
import tempfile
import unittest

from wine_harness import run_windows_program
from xharness import BUILD_DIR, SOURCE_DIR

WINDOWS_SIM = os.path.join(BUILD_DIR, "vantel-sim.exe")
# The Linux build's vantel-sim, which scripts/windows names.
LINUX_SIM = os.environ.get("VANTEL_LINUX_SIM", "")
# Autopilot games: a handful of seeds besides the replays' 1 and 17; each is a whole game of
# some 3,500 frames through all three phases.
AUTOPILOT_SEEDS = [2, 3, 5, 8, 13, 21]
# The replays kept as data, which every platform must verify.
GOLDEN_REPLAYS = [f"tests/replays/{name}.vrp" for name in ("early-loss", "won-seed1",
                                                           "closed-halfway")]


def replays():
    """(name, seed, digest) of each line of the replays' manifest, the Linux build's digests."""
    with open(os.path.join(SOURCE_DIR, "tests/replays/digests.txt")) as manifest:
        rows = [line.split() for line in manifest if line.strip() and not line.startswith("#")]
    return [(name, seed, digest) for name, seed, _, _, digest in rows]


def digest(result):
    if result.returncode != 0 or not result.stdout.startswith("digest "):
        raise AssertionError(f"vantel-sim failed ({result.returncode}): {result.stderr}")
    return result.stdout.split()[1]


class SameFramesTest(unittest.TestCase):
    def test_every_replay_gives_the_linux_digest(self):
        cases = replays()
        self.assertGreaterEqual(len(cases), 4)
        for name, seed, expected in cases:
            with self.subTest(replay=name):
                result = run_windows_program([WINDOWS_SIM, "--seed", seed, "--input",
                                              f"tests/replays/{name}.keys", "--digest"])
                self.assertEqual(digest(result), expected)

    def test_autopilot_games_give_the_linux_digests(self):
        if not os.access(LINUX_SIM, os.X_OK):
            self.fail(f"no Linux vantel-sim to compare with at '{LINUX_SIM}': set "
                      "VANTEL_LINUX_SIM (scripts/windows does)")
        for seed in AUTOPILOT_SEEDS:
            with self.subTest(seed=seed):
                args = ["--autopilot", "--seed", str(seed), "--digest"]
                linux = digest(subprocess.run([LINUX_SIM] + args, cwd=SOURCE_DIR,
                                              capture_output=True, text=True, timeout=600))
                windows = digest(run_windows_program([WINDOWS_SIM] + args))
                self.assertEqual(windows, linux)

    def test_random_key_games_give_the_linux_digests(self):
        # Random keys are drawn with the game's own arithmetic, not a C++ library's.
        args = ["--seed", "505", "--random-keys", "6570", "--digest"]
        linux = digest(subprocess.run([LINUX_SIM] + args, cwd=SOURCE_DIR, capture_output=True,
                                      text=True, timeout=600))
        self.assertEqual(digest(run_windows_program([WINDOWS_SIM] + args)), linux)

    def test_the_kept_replays_verify(self):
        result = run_windows_program([WINDOWS_SIM, "--verify"] + GOLDEN_REPLAYS)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.count(": verified: "), len(GOLDEN_REPLAYS), result.stdout)

    def test_a_replay_recorded_on_either_verifies_on_the_other(self):
        game = ["--seed", "505", "--random-keys", "6570", "--quiet", "--record"]
        with tempfile.TemporaryDirectory(dir=SOURCE_DIR) as folder:
            here = os.path.relpath(folder, SOURCE_DIR)
            windows_replay = os.path.join(here, "windows.vrp")
            linux_replay = os.path.join(here, "linux.vrp")
            recorded = run_windows_program([WINDOWS_SIM] + game + [windows_replay])
            self.assertEqual(recorded.returncode, 0, recorded.stderr)
            subprocess.run([LINUX_SIM] + game + [linux_replay], cwd=SOURCE_DIR, check=True,
                           timeout=600)
            on_linux = subprocess.run([LINUX_SIM, "--verify", windows_replay], cwd=SOURCE_DIR,
                                      capture_output=True, text=True, timeout=600)
            on_windows = run_windows_program([WINDOWS_SIM, "--verify", linux_replay])
            self.assertEqual(on_linux.returncode, 0, on_linux.stdout)
            self.assertEqual(on_windows.returncode, 0, on_windows.stdout)


if __name__ == "__main__":
    unittest.main()
