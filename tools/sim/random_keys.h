// Seeded random play for soak runs: a new random handful of keys every few frames, held for
// a random run, so that the ship wanders, fires in bursts and now and then stops.
#pragma once

#include <cstdint>
#include <random>

#include "shell/key_state.h"

class RandomKeys {
public:
    explicit RandomKeys(std::uint32_t seed) : engine_(seed) {}

    // The keys of the next frame; the same seed always gives the same sequence.
    KeyState Next();

private:
    std::mt19937 engine_;
    KeyState held_;
    int framesLeft_ = 0;
};
