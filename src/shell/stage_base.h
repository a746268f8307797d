// What the rest of the game sees of the stage, and the game's one random engine.
#pragma once

#include <cstdint>
#include <random>

#include "shell/state_sink.h"

class StageBase {
public:
    // Seeds the engine from the machine's random device, so every game differs.
    StageBase();
    // A fixed seed, for tools and tests that must replay a game.
    explicit StageBase(std::uint32_t seed);
    StageBase(const StageBase&) = delete;
    StageBase& operator=(const StageBase&) = delete;
    // Virtual so the world can delete a stage through this base safely.
    virtual ~StageBase() = default;

    // One frame; true once the stage has finished.
    virtual bool Update();
    // The background.
    virtual void Draw();
    // The stage's end has come (its boss is gone).
    virtual void Finish();
    // Writes the stage's state for the replay's hash and the trace; a plain stage has none
    // (its engine's state shows in what the boss does with it).
    virtual void Describe(StateSink& sink) const;

    // The only random source of the game; only the boss draws from it.
    std::mt19937 random;
};
