// The game put together: the boss's stage and the player's ship, the one list of both that
// the desktop, the page, the tools and the benchmarks build from.
#pragma once

#include <cstdint>

#include "shell/run_game.h"

// The parts of a game whose stage draws from an engine seeded with `seed`: the same seed and
// keys give the same game on every platform.
GameParts MakeGameParts(std::uint32_t seed);

// A seed for a new game from the system's random source.
std::uint32_t NewGameSeed();

// The game's version, as --version shows it: "1.2.3".
const char* GameVersion();
