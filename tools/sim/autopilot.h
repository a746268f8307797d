// A deterministic player for headless runs: it reads the world before each frame and holds the
// keys a careful player would, dodging bullets by looking ahead along their straight paths,
// lining up with the boss and firing.
#pragma once

#include <cstddef>
#include <vector>

#include "shell/game_world.h"
#include "shell/key_source.h"
#include "shell/key_state.h"

class Autopilot {
public:
    // The keys to hold in the coming frame, from the world as the last frame left it.
    KeyState Decide(const GameWorld& world);

private:
    // Kept between frames, so that deciding allocates little once warmed up.
    // Where the ship is after each step of each plan, plan by plan.
    std::vector<float> shipX_, shipY_;
    // The bullets that can matter at each step, where they are then, in the world's order:
    // step t's are [stepStart_[t - 1], stepStart_[t]).
    std::vector<float> bulletX_, bulletY_, reach_, farSquared_;
    std::vector<std::size_t> stepStart_;
};

// A key source that plays by itself with an autopilot of its own, starting afresh.
KeySource AutopilotKeys();
