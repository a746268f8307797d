// The game's state after a frame, as the tools see it: the trace writes it as JSON and a
// replay keeps its hash. Each object writes its own fields through the interfaces of shell
// (`Describe`), and both take the same fields in the same order, so a replay that goes another
// way can be looked into with the trace of the same frames.
#pragma once

#include <cstdint>
#include <string>

#include "shell/game_world.h"

// The world's fields as the members of a JSON object, without its braces: "player", "stage",
// "finish", "boss", "helpers", "shots" and "bullets".
std::string WorldStateJson(const GameWorld& world);

// FNV-1a, 64 bits, over the same fields: the same bits on every platform.
std::uint64_t WorldStateHash(const GameWorld& world);
