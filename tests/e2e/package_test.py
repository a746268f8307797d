"""The .deb package: built with CPack, unpacked into a fresh root, and the game in it started
from an unrelated directory, where it must still find its images."""

import os
import shutil
import subprocess
import tempfile
import unittest

from xharness import (BUILD_DIR, HUD_H, Game, Picture, XDisplay, find_ship,
                      label_pixels, require_tools)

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
        built = subprocess.run(
            ["cpack", "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
             "-B", cls.work], capture_output=True, text=True, timeout=600)
        if built.returncode != 0:
            raise RuntimeError("cpack failed:\n" + built.stdout + built.stderr)
        cls.deb = next(os.path.join(cls.work, f) for f in os.listdir(cls.work)
                       if f.endswith(".deb"))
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
        self.assertTrue(os.access(os.path.join(usr, "bin/vantel"), os.X_OK))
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
        self.assertIn("libsdl2-image-2.0-0", depends)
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

    def test_installed_game_started_elsewhere_shows_the_ship_and_the_labels(self):
        elsewhere = os.path.join(self.work, "home")
        os.makedirs(elsewhere)
        with XDisplay() as display:
            game = Game(display, exe=os.path.join(self.root, "usr/bin/vantel"), cwd=elsewhere)
            shot = game.wait_for_shot("installed-game", lambda p: find_ship(p) is not None)
            self.assertIsNotNone(find_ship(shot), shot.path)
            self.assertGreater(len(label_pixels(shot, (0, 0, 160, HUD_H))), 200, shot.path)
            self.assertGreater(len(label_pixels(shot, (320, 0, 480, HUD_H))), 400, shot.path)


if __name__ == "__main__":
    unittest.main()
