// How the games of a vantel-sim run ended, for --stats and the closing summary.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Counts the games by their trace ends ("won", "lost", "quit", "limit") and adds up their
// frames.
class RunTally {
public:
    void Add(const std::string& end, int frames) {
        ++ends_[end];
        frames_ += frames;
    }

    int games() const;
    // Games that ended so; 0 for an end none had.
    int count(const std::string& end) const;
    std::int64_t frames() const { return frames_; }

private:
    std::map<std::string, int> ends_;
    std::int64_t frames_ = 0;
};
