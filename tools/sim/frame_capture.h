// --capture: frames of a vantel-sim run as PNG files.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/sim_options.h"

// Writes the canvas of the chosen frames to DIR/frame-000001.png, ...: every frame, or every
// K-th and those listed. After a file that cannot be written it writes no more.
class FrameCapture {
public:
    // Makes the options' capture directory; nothing, after a message, when it cannot be made.
    static std::optional<FrameCapture> Open(const SimOptions& options, std::ostream& errors);

    // Called right after frame `frame`'s drawing: writes it when it is one of those chosen.
    void Frame(int frame, std::ostream& errors);

    // Adds "N PNG files to DIR" to `wrote` when any were written; false when one could not be.
    bool Finish(std::vector<std::string>& wrote) const;

private:
    FrameCapture(std::string dir, int every, std::set<int> frames)
        : dir_(std::move(dir)), every_(every), frames_(std::move(frames)) {}

    bool Chosen(int frame) const;

    std::string dir_;
    int every_ = 0;         // every K-th frame; 0: none by their number
    std::set<int> frames_;  // and these
    int captured_ = 0;
    bool failed_ = false;
};
