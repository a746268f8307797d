// A deterministic player for headless runs: it reads the world before each frame and holds the
// keys a careful player would, dodging bullets by looking ahead along their straight paths,
// lining up with the boss and firing.
#pragma once

#include "shell/game_world.h"
#include "shell/key_state.h"

class Autopilot {
public:
    // The keys to hold in the coming frame, from the world as the last frame left it.
    KeyState Decide(const GameWorld& world);
};
