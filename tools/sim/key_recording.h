// --record: the keys of a vantel-sim run, kept as a key script.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "replay/input_script.h"
#include "shell/key_state.h"

// Keeps the keys held, frame by frame, and writes them at the end as a key script that
// --input replays with the same seed.
class KeyRecording {
public:
    KeyRecording(std::string path, std::uint32_t seed) : path_(std::move(path)), seed_(seed) {}

    void Add(const KeyState& keys) { keys_.Append(1, keys); }
    // Writes the script to its file, or to `out` for "-": adds "the keys to ..." to `wrote`,
    // or says it cannot on `errors` and returns false.
    bool Finish(std::ostream& out, std::ostream& errors, std::vector<std::string>& wrote) const;

private:
    std::string path_;
    std::uint32_t seed_;
    InputScript keys_;
};
