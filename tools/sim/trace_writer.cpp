/*
 * Builds the trace's lines as strings, without their newline, and writes nothing itself.
 */
#include "sim/trace_writer.h"

#include "replay/input_script.h"
#include "replay/replay_file.h"
#include "replay/world_state.h"

std::string TraceFrameLine(const GameWorld& world, const FrameReport& frame) {
    return "{\"f\":" + std::to_string(frame.frame) + ",\"keys\":\"" + KeyLetters(frame.keys) +
           "\"," + WorldStateJson(world) + "}";
}

// For "won", 120 and 7 this gives {"end":"won","frames":120,"seed":7}; end goes in unescaped, so
// it must hold no quotes.
std::string TraceEndLine(const std::string& end, int frames, std::uint32_t seed) {
    return "{\"end\":\"" + end + "\",\"frames\":" + std::to_string(frames) +
           ",\"seed\":" + std::to_string(seed) + "}";
}
const char* TraceEndName(GameEnd end) {
    // The trace says "quit" where a replay says "closed".
    return end == GameEnd::Won || end == GameEnd::Lost ? ReplayEndName(end) : "quit";
}
