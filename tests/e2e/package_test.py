"""The .deb package: built with CPack, unpacked into a fresh root, and the game in it started
from an unrelated directory, where it must still find its images. Its papers (licence,
changelog, manual page) are checked as Debian wants them, and lintian must find no error."""

import gzip
import os
import shutil
import subprocess
import tempfile
import unittest

from xharness import (HUD_H, SOURCE_DIR, Game, Picture, XDisplay, find_ship, label_pixels,
                      make_package, require_tools)

IMAGES = ["Score.png", "HighScore.png", "Number.png", "Unit.png"]


def read_png(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    return Picture.from_ppm(ppm, path)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_tools("cpack", "dpkg-deb", "dpkg-query", "convert")
        cls.work = tempfile.mkdtemp(prefix="vantel-deb-")
        cls.deb = make_package("DEB", cls.work)
        cls.root = os.path.join(cls.work, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True,
                              capture_output=True, text=True).stdout.strip()

    def test_package_holds_the_game_its_images_a_desktop_entry_and_an_icon(self):
        self.assertEqual(self.field("Package"), "vantel")
        usr = os.path.join(self.root, "usr")
        self.assertTrue(os.access(os.path.join(usr, "games/vantel"), os.X_OK))
        for image in IMAGES:
            self.assertTrue(os.path.isfile(os.path.join(usr, "share/vantel/data/img", image)),
                            image)
        with open(os.path.join(usr, "share/applications/vantel.desktop")) as entry:
            lines = entry.read().splitlines()
        for line in ["[Desktop Entry]", "Type=Application", "Name=Vantel", "Exec=vantel",
                     "Icon=vantel", "Terminal=false"]:
            self.assertIn(line, lines)
        self.assertTrue(any(l.startswith("Categories=") and "Game;" in l for l in lines))
        # The icon: the ship with each pixel a 4 x 4 block.
        icon = read_png(os.path.join(usr, "share/icons/hicolor/128x128/apps/vantel.png"))
        ship = read_png(os.path.join(usr, "share/vantel/data/img/Unit.png"))
        self.assertEqual((icon.width, icon.height), (128, 128))
        self.assertEqual(icon.crop((0, 0, 128, 128)),
                         [ship.at(x // 4, y // 4) for y in range(128) for x in range(128)])

    def test_every_dependency_is_declared_and_installed_here(self):
        depends = self.field("Depends")
        self.assertIn("libsdl2-2.0-0", depends)
        # PNG files are decoded by the game's own stb_image, not by a library beside it.
        self.assertNotIn("libsdl2-image", depends)
        self.assertNotIn("libpng", depends)
        # What a fresh Debian 12 must bring: each named package at the version asked for.
        for clause in depends.split(","):
            name, _, version = clause.strip().partition(" ")
            installed = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", name],
                                       capture_output=True, text=True)
            self.assertEqual(installed.returncode, 0, f"{name} is not installed")
            if version:
                op, wanted = version.strip("()").split()
                ok = subprocess.run(["dpkg", "--compare-versions", installed.stdout, op,
                                     wanted]).returncode == 0
                self.assertTrue(ok, f"{name} {installed.stdout} is not {op} {wanted}")

    def test_copyright_file_states_the_licence_of_the_repository(self):
        with open(os.path.join(self.root, "usr/share/doc/vantel/copyright")) as f:
            copyright = f.read().splitlines()
        format_uri = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
        self.assertEqual(copyright[0], "Format: " + format_uri)
        self.assertIn("Files: *", copyright)
        self.assertIn("License: Zlib", copyright)
        # The licence text, unfolded from the copyright file's continuation lines, is the
        # repository's LICENSE below its copyright line, and the holders are the same.
        with open(os.path.join(SOURCE_DIR, "LICENSE")) as f:
            notice, _, licence = f.read().partition("\n\n")
        start = copyright.index("License: Zlib") + 1
        body = []
        for line in copyright[start:]:
            if not line.startswith(" "):
                break
            body.append("" if line == " ." else line[1:])
        self.assertEqual("\n".join(body) + "\n", licence)
        holders = next(l for l in copyright if l.startswith("Copyright: "))
        self.assertEqual(holders.removeprefix("Copyright: "),
                         notice.removeprefix("Copyright (c) "))

    def test_changelog_and_manual_page_are_gzipped_without_name_or_time(self):
        for path in ["usr/share/doc/vantel/changelog.gz", "usr/share/man/man6/vantel.6.gz"]:
            with open(os.path.join(self.root, path), "rb") as f:
                header = f.read(10)
            # gzip magic, deflate; no flags (so no file name) and a zero time stamp: the same
            # sources give the same bytes.
            self.assertEqual(header[:3], b"\x1f\x8b\x08", path)
            self.assertEqual(header[3:8], bytes(5), path)
        with gzip.open(os.path.join(self.root, "usr/share/doc/vantel/changelog.gz"), "rt") as f:
            first = f.readline()
        self.assertTrue(first.startswith(f"vantel ({self.field('Version')}) "), first)
        with gzip.open(os.path.join(self.root, "usr/share/man/man6/vantel.6.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith(".TH VANTEL 6 "), path)

    def test_game_binary_is_stripped(self):
        require_tools("file")
        described = subprocess.run(["file", "-b", os.path.join(self.root, "usr/games/vantel")],
                                   check=True, capture_output=True, text=True).stdout
        self.assertIn("ELF", described)
        self.assertIn(", stripped", described)

    def test_lintian_finds_no_error(self):
        require_tools("lintian")
        checked = subprocess.run(["lintian", self.deb], capture_output=True, text=True,
                                 timeout=600)
        report = checked.stdout + checked.stderr
        self.assertFalse([l for l in checked.stdout.splitlines() if l.startswith("E:")], report)
        # Lintian exits non-zero for errors and when it could not check the package at all.
        self.assertEqual(checked.returncode, 0, report)

    def test_installed_game_started_elsewhere_shows_the_ship_and_the_labels(self):
        elsewhere = os.path.join(self.work, "home")
        os.makedirs(elsewhere)
        with XDisplay() as display:
            game = Game(display, exe=os.path.join(self.root, "usr/games/vantel"), cwd=elsewhere)
            shot = game.wait_for_shot("installed-game", lambda p: find_ship(p) is not None)
            self.assertIsNotNone(find_ship(shot), shot.path)
            self.assertGreater(len(label_pixels(shot, (0, 0, 160, HUD_H))), 200, shot.path)
            self.assertGreater(len(label_pixels(shot, (320, 0, 480, HUD_H))), 400, shot.path)


if __name__ == "__main__":
    unittest.main()
