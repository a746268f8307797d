/*
 * Builds the two factories for the stage and the ship. Only the stage's holds the seed, captured
 * by value, so it outlives the call.
 */
#include "app/game_parts.h"

#include <memory>
#include <random>

#include "player/zozodadov_type_a.h"
#include "stage/ultra_stage.h"

#ifndef VANTEL_VERSION
#define VANTEL_VERSION "unknown"
#endif

GameParts MakeGameParts(std::uint32_t seed) {
    return GameParts{
        [seed] { return std::make_unique<UltraStage>(seed); },
        [] { return std::make_unique<ZozodadovTypeA>(); },
    };
}

std::uint32_t NewGameSeed() {
    return std::random_device{}();
}

const char* GameVersion() {
    return VANTEL_VERSION;
}
