// Where each frame's keys come from: the one way keys enter the game.
#pragma once

#include <functional>

#include "shell/key_state.h"

class GameWorld;

// Asked once per frame, at the frame's own point for its keys (after the messages and the
// clear, before the game work), with the world as the last frame left it and the number of
// the frame about to run (1 for the first); returns the keys held in that frame. The
// platform's keyboard and gamepads are the game's own source; a key script, random keys, the
// autopilot, a replay or touch steering stand in for them the same way, on every platform.
using KeySource = std::function<KeyState(const GameWorld& world, int frame)>;

// The keys the platform reports held: the keyboard and the game controllers.
KeyState PlatformKeys(const GameWorld& world, int frame);
