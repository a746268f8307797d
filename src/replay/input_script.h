// Scripted keys for headless runs: one line per run of frames, "COUNT KEYS".
//
//   # comment
//   64 -            64 frames with no key held
//   30 Right+Z      30 frames holding Right and Z
//
// Key names (any case) are the actions' names in shell/game_actions.h: Up, Right, Down, Left,
// Z, X, C, Shift, Escape. After the last line no key is held. A UTF-8 byte-order mark before the
// first line is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "shell/game_actions.h"

class InputScript {
public:
    // A line that could not be read: its number (from 1) and what is wrong with it.
    struct Error {
        int line = 0;
        std::string message;
    };

    // The longest a script may run, so that a typo cannot ask for centuries of frames.
    static constexpr std::int64_t kMaxFrames = 1'000'000'000;
    // Bounds on the text, so that a wrong file (a binary, /dev/zero) is refused at once
    // instead of filling the memory. A recorded game of a million frames takes about 1 MiB.
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr std::size_t kMaxBytes = 16u << 20;

    static std::variant<InputScript, Error> Parse(std::istream& in);
    static std::variant<InputScript, Error> Parse(const std::string& text);

    // Keys of frame `frame` (1 for the first); nothing held past the end.
    KeyState KeysAt(std::int64_t frame) const;
    std::int64_t frameCount() const { return runEnds_.empty() ? 0 : runEnds_.back(); }

    // Appends frames to the script, merging with the last run when the keys are the same.
    void Append(std::int64_t count, const KeyState& keys);
    // The script as text that Parse reads back to the same keys.
    std::string ToText() const;
    // Calls f(count, keys) for each run of frames holding the same keys, in order.
    template <typename F>
    void ForEachRun(F f) const {
        std::int64_t previousEnd = 0;
        for (std::size_t i = 0; i < runEnds_.size(); ++i) {
            f(runEnds_[i] - previousEnd, runKeys_[i]);
            previousEnd = runEnds_[i];
        }
    }

    friend bool operator==(const InputScript&, const InputScript&) = default;

private:
    std::vector<std::int64_t> runEnds_;  // last frame of each run, ascending
    std::vector<KeyState> runKeys_;
};

// The held keys as the trace writes them: each action's letter (U R D L Z X C S E), in the
// table's order.
std::string KeyLetters(const KeyState& keys);
