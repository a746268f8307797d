// Arbitrary text as a vantel-sim key script: the parser accepts it or names a line, never
// crashes, and what it accepts writes back as text that reads to the same keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "replay/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = InputScript::Parse(text);
    if (const auto* error = std::get_if<InputScript::Error>(&parsed)) {
        if (error->line < 1 || error->message.empty()) std::abort();
        // Messages quote the line but never echo control bytes back to a terminal.
        for (const char c : error->message) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        }
        return 0;
    }
    const InputScript& script = std::get<InputScript>(parsed);
    if (script.frameCount() < 0 || script.frameCount() > InputScript::kMaxFrames) std::abort();

    auto again = InputScript::Parse(script.ToText());
    const auto* copy = std::get_if<InputScript>(&again);
    if (copy == nullptr || copy->frameCount() != script.frameCount()) std::abort();
    // Compare a spread of frames, the ends of the script and past them included.
    const std::int64_t frames = script.frameCount();
    for (std::int64_t f : {std::int64_t{0}, std::int64_t{1}, frames / 3, frames / 2, frames - 1,
                           frames, frames + 1}) {
        if (script.KeysAt(f) != copy->KeysAt(f)) std::abort();
    }
    if (script.KeysAt(frames + 1) != KeyState{}) std::abort();
    return 0;
}
