"""Flying the ship with real key presses: steering and firing, keys by physical position, and
no key left held when the window loses the focus."""

import time
import unittest

from xharness import (GAME_H, HUD_H, SHIP_REST, WHITE, Game, XDisplay, find_ship, require_tools,
                      wait_for)

SHOT_DIAMETER = 17  # a white disc of radius 8


def assert_flew_right_and_fired(test, shot, ship):
    """Checks a screenshot taken while Right and fire were held: the ship (its centre `ship`)
    moved right along its row, with volleys flying right from it."""
    test.assertIsNotNone(ship, "no ship in the screenshot: " + shot.path)
    test.assertGreater(ship[0], SHIP_REST[0] + 60, shot.path)
    test.assertAlmostEqual(ship[1], SHIP_REST[1], delta=1)
    # Volleys of discs: full-width runs of white on the ship's row.
    runs = shot_runs_right_of(shot, ship[0] + 20, int(ship[1]))
    discs = [run for run in runs if abs(run[1] - SHOT_DIAMETER) <= 1]
    test.assertGreaterEqual(len(discs), 2, f"white runs on row {ship[1]}: {runs}")


def ship_beyond(game, label, x, timeout=5.0):
    """The ship's centre once a screenshot shows it right of x, or None."""
    def beyond():
        where = find_ship(game.screenshot(label))
        return where if where and where[0] > x else None
    return wait_for(beyond, timeout)


def seen_ship(game, label, timeout=2.0):
    """The ship's centre in a screenshot that shows it (it blinks while invulnerable)."""
    return wait_for(lambda: find_ship(game.screenshot(label)), timeout)


def shot_runs_right_of(picture, x_from, y):
    """The runs of white pixels on row y from x_from to the boss: (start, length) pairs."""
    runs, start = [], None
    for x in range(int(x_from), BOSS_LEFT + 1):
        white = x < BOSS_LEFT and picture.at(x, y) == WHITE
        if white and start is None:
            start = x
        if not white and start is not None:
            runs.append((start, x - start))
            start = None
    return runs


# Right of this the boss appears about three seconds in; the tests look left of it.
BOSS_LEFT = 440


class ShipTest(unittest.TestCase):
    def hold_right_and_fire(self, display, game, fire_key, label):
        """Holds Right and a fire key from the start; returns a screenshot taken while both
        are held, once the ship has flown some way right, and the ship's centre in it. The
        keys act from the end of the run-in, about a second in. Left Shift is held too: at
        the slow speed the ship takes four seconds to cross the part of the field where it
        is looked for, which leaves a busy machine's slow screenshots time to catch it
        between its blinks (every other frame while it is invulnerable)."""
        game.focus()
        display.run("xdotool", "keydown", "--window", game.window, "Shift_L", "Right", fire_key)
        try:
            found = []

            def flown_right():
                picture = game.screenshot(label)
                where = find_ship(picture)
                found[:] = [picture, where]
                return where and where[0] > SHIP_REST[0] + 60
            wait_for(flown_right, 8.0)
        finally:
            display.run("xdotool", "keyup", "--window", game.window, "Shift_L", "Right",
                        fire_key)
        return found[0], found[1]

    def test_holding_right_and_z_steers_right_and_fires_white_shots(self):
        with XDisplay() as display:
            game = Game(display)
            shot, ship = self.hold_right_and_fire(display, game, "z", "ship-right-z")
            assert_flew_right_and_fired(self, shot, ship)

    def test_fire_is_the_key_in_the_z_position_on_a_french_keyboard(self):
        require_tools("setxkbmap")
        cases = [
            # (key symbol pressed, fires): on AZERTY the key in the Z position types "w",
            # and "z" sits where W is on a US keyboard.
            ("w", True),
            ("z", False),
        ]
        for symbol, fires in cases:
            with self.subTest(symbol=symbol), XDisplay() as display:
                display.run("setxkbmap", "fr")
                game = Game(display)
                shot, ship = self.hold_right_and_fire(display, game, symbol,
                                                      f"ship-azerty-{symbol}")
                self.assertIsNotNone(ship, "no ship in the screenshot: " + shot.path)
                self.assertGreater(ship[0], SHIP_REST[0] + 60)  # Right works either way
                white = shot.points(WHITE, (ship[0] + 20, HUD_H, BOSS_LEFT, GAME_H))
                if fires:
                    self.assertGreater(len(white), 200, shot.path)
                else:
                    self.assertEqual(white, [], shot.path)

    def test_no_key_stays_held_when_the_window_loses_the_focus(self):
        require_tools("xmessage")
        with XDisplay() as display:
            other = display.start(["xmessage", "-geometry", "+700+0", "another window"])
            other_window = display.find_window("xmessage")
            self.assertIsNotNone(other_window)
            game = Game(display)
            game.focus()
            # Slowly, so that the ship stays in sight (left of the boss) however slow the
            # screenshots are.
            display.run("xdotool", "keydown", "--window", game.window, "Shift_L", "Right")
            try:
                # Flying right: seen at two places.
                before = ship_beyond(game, "focus-moving-1", SHIP_REST[0] + 20)
                self.assertIsNotNone(before, "the ship did not fly right")
                still_moving = ship_beyond(game, "focus-moving-2", before[0])
                self.assertIsNotNone(still_moving, "the ship was not seen flying on")
                display.run("xdotool", "windowfocus", "--sync", other_window)
                # The game hears of it by its next frame; then the ship stays where it is.
                sightings = []

                def stopped():
                    time.sleep(0.2)
                    sightings.append(seen_ship(game, f"focus-lost-{len(sightings) + 1}"))
                    return len(sightings) > 1 and sightings[-1] == sightings[-2]
                wait_for(stopped, 5.0)
            finally:
                display.run("xdotool", "keyup", "Shift_L", "Right")
                other.kill()
            # Right is still down on the keyboard, but the ship has stopped short of the edge.
            self.assertEqual(sightings[-1], sightings[-2], sightings)
            self.assertLess(sightings[-1][0], 600)

if __name__ == "__main__":
    unittest.main()
