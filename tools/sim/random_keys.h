// Seeded random play for soak runs: a new random handful of keys every few frames, held for
// a random run, so that the ship wanders, fires in bursts and now and then stops.
#pragma once

#include <cstdint>
#include <random>

#include "shell/key_state.h"

// The engine's own output is fully specified, but the standard's distributions are not (each
// C++ library draws differently), so ranges are drawn with our own arithmetic: the same seed
// gives the same keys on Linux, in the browser and on Windows.
class RandomKeys {
public:
    explicit RandomKeys(std::uint32_t seed) : engine_(seed) {}

    // The keys of the next frame; the same seed always gives the same sequence.
    KeyState Next();

private:
    // A draw from 0 to `count` - 1: the engine's 32 bits scaled down by a multiply and a shift.
    std::uint32_t Below(std::uint32_t count);

    std::mt19937 engine_;
    KeyState held_;
    int framesLeft_ = 0;
};
