// Writes the JSON Lines trace of a headless run: one line per frame, then the end line.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "shell/game_world.h"
#include "shell/run_game.h"

// The state of the world after one frame's drawing, as one JSON object on one line.
std::string TraceFrameLine(const GameWorld& world, const FrameReport& frame);
// A game's end as the trace names it: "won", "lost" or "quit" (a platform that could not start
// ends it as a quit). A game that --frames stopped is "limit" instead.
const char* TraceEndName(GameEnd end);
// The last line: how the run ended ("won", "lost", "quit" or "limit"), its frames and seed.
std::string TraceEndLine(const std::string& end, int frames, std::uint32_t seed);
