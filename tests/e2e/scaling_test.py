"""The picture in windows of other sizes and in fullscreen: scaled with its aspect kept,
whole-number scaled where the window allows, black bars around it."""

import unittest

from xharness import (BLACK, GAME_H, GAME_W, HUD_H, LONG_WAIT_S, YELLOW, Game, XDisplay,
                      require_tools, stop, wait_for)


def hud_matches(picture, reference, area):
    """The share of the HUD bar's pixels in the picture's area that show the reference's
    pixel under them (the 1x picture, sampled at each pixel's centre)."""
    x0, y0, w, h = area
    scale = w / GAME_W
    same = total = 0
    for y in range(y0, y0 + int(HUD_H * scale)):
        sy = min(int((y - y0 + 0.5) / scale), HUD_H - 1)
        for x in range(x0, x0 + w):
            sx = min(int((x - x0 + 0.5) / scale), GAME_W - 1)
            total += 1
            same += picture.at(x, y) == reference.at(sx, sy)
    return same / total


def bars_are_black(picture, area):
    x, y, w, h = area
    return all(picture.all_black(box) for box in [
        (0, 0, x, picture.height), (x + w, 0, picture.width, picture.height),
        (x, 0, x + w, y), (x, y + h, x + w, picture.height)])


def field_edges(picture, area):
    """Where the yellow field starts and ends along a row and a column through it, away
    from the ship, the stock and the boss: (left, top, right, bottom), far edges excluded."""
    x0, y0, w, h = area
    row = y0 + h * 7 // 8
    column = x0 + w * 5 // 8
    xs = [x for x in range(picture.width) if picture.at(x, row) == YELLOW]
    ys = [y for y in range(picture.height) if picture.at(column, y) == YELLOW]
    if not xs or not ys:
        return None
    return (xs[0], ys[0], xs[-1] + 1, ys[-1] + 1)


def problems(picture, reference, area, whole):
    """What is wrong with a picture that should sit in `area`, black around it, the field and
    the bar in proportion, and with a whole-number scale every game pixel an equal square
    block: a list of complaints, empty when all is right."""
    x, y, w, h = area
    scale = w / GAME_W
    found = []
    if not bars_are_black(picture, area):
        found.append("the bars around the picture are not all black")
    edges = field_edges(picture, area)
    expected = (x, y + round(HUD_H * scale), x + w, y + h)
    if edges is None or any(abs(a - b) > (0 if whole else 1) for a, b in zip(edges, expected)):
        found.append(f"the yellow field spans {edges}, not {expected}")
    share = hud_matches(picture, reference, area)
    if share < (1.0 if whole else 0.97):
        found.append(f"only {share:.1%} of the bar matches the 1x picture scaled")
    return found


def shows_one_x(picture):
    """Whether a window's picture is the game at 1x. Until the game draws at a new size, a
    window shrunk to 640 x 480 still shows the top left of the larger picture, whose bar is
    taller: the field must start where it does at 1x."""
    return ((picture.width, picture.height) == (GAME_W, GAME_H) and
            picture.at(320, HUD_H - 1) == BLACK and picture.at(320, HUD_H) == YELLOW and
            picture.at(320, 300) == YELLOW)


class ScalingTest(unittest.TestCase):
    def reference_shot(self, game):
        # The window opens as large as the screen allows in whole game pixels; the picture
        # at 1x is the one to compare every other size with.
        game.display.run("xdotool", "windowsize", "--sync", game.window, str(GAME_W), str(GAME_H))
        self.reference = game.wait_for_shot("scale-1x", shows_one_x)
        self.assertTrue(shows_one_x(self.reference), self.reference.path)

    def test_resized_window_keeps_the_aspect_with_black_bars(self):
        cases = [
            # window size, where the picture goes (x, y, w, h), whole-number scale
            ((1280, 960), (0, 0, 1280, 960), True),
            ((1400, 1000), (60, 20, 1280, 960), True),
            ((1000, 600), (100, 0, 800, 600), False),
            ((400, 600), (0, 150, 400, 300), False),
            ((640, 480), (0, 0, 640, 480), True),
        ]
        with XDisplay(1600, 1200) as display:
            game = Game(display)
            self.reference_shot(game)
            # Screenshots show only what is on the screen: keep the whole window on it.
            display.run("xdotool", "windowmove", "--sync", game.window, "0", "0")
            for (width, height), area, whole in cases:
                with self.subTest(size=f"{width}x{height}"):
                    display.run("xdotool", "windowsize", "--sync", game.window,
                                str(width), str(height))
                    label = f"scale-{width}x{height}"
                    # The next frame shows the new size; until then the old picture may show.
                    picture = game.wait_for_shot(
                        label, lambda p: (p.width, p.height) == (width, height) and
                        not problems(p, self.reference, area, whole))
                    self.assertEqual((picture.width, picture.height), (width, height))
                    self.assertEqual(problems(picture, self.reference, area, whole), [],
                                     picture.path)

    def test_fullscreen_toggles_fill_the_screen_and_back(self):
        # Fullscreen is the window manager's to grant: run a small one, as a desktop has.
        require_tools("evilwm", "xprop")
        with XDisplay(1600, 1000) as display:
            display.start_window_manager()
            for keys in ("F11", "alt+Return"):
                with self.subTest(keys=keys):
                    # A game nobody steers is lost in about 25 s: a fresh one for each key
                    # keeps a slow run inside it.
                    game = Game(display)
                    try:
                        self.reference_shot(game)
                        game.focus()
                        display.run("xdotool", "key", "--window", game.window, keys)
                        full = wait_for(
                            lambda: display.geometry(game.window) == (0, 0, 1600, 1000),
                            LONG_WAIT_S)
                        self.assertTrue(full, display.geometry(game.window))
                        # Twice the size fills 24/25 of the height: whole-number scaled.
                        area = (160, 20, 1280, 960)
                        picture = display.wait_for_shot(
                            f"fullscreen-{keys}",
                            lambda p: not problems(p, self.reference, area, True))
                        self.assertEqual(problems(picture, self.reference, area, True), [],
                                         picture.path)
                        game.focus()
                        display.run("xdotool", "key", "--window", game.window, keys)
                        back = wait_for(lambda: display.geometry(game.window)[2:] == (640, 480),
                                        LONG_WAIT_S)
                        self.assertTrue(back, display.geometry(game.window))
                        area = (0, 0, GAME_W, GAME_H)
                        picture = game.wait_for_shot(
                            f"windowed-again-{keys}",
                            lambda p: (p.width, p.height) == (GAME_W, GAME_H) and
                            not problems(p, self.reference, area, True))
                        self.assertEqual(problems(picture, self.reference, area, True), [],
                                         picture.path)
                    finally:
                        stop(game.process)


if __name__ == "__main__":
    unittest.main()
