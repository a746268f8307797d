#include "sim/trace_writer.h"

#include "replay/input_script.h"
#include "replay/world_state.h"

std::string TraceFrameLine(const GameWorld& world, const FrameReport& frame) {
    return "{\"f\":" + std::to_string(frame.frame) + ",\"keys\":\"" + KeyLetters(frame.keys) +
           "\"," + WorldStateJson(world) + "}";
}

std::string TraceEndLine(const std::string& end, int frames, std::uint32_t seed) {
    return "{\"end\":\"" + end + "\",\"frames\":" + std::to_string(frames) +
           ",\"seed\":" + std::to_string(seed) + "}";
}
const char* TraceEndName(GameEnd end) {
    switch (end) {
        case GameEnd::Won:
            return "won";
        case GameEnd::Lost:
            return "lost";
        case GameEnd::Quit:
        case GameEnd::NoPlatform:
            break;
    }
    return "quit";
}
