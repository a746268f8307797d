#include "sim/run_tally.h"

int RunTally::games() const {
    int games = 0;
    for (const auto& [end, count] : ends_) games += count;
    return games;
}

int RunTally::count(const std::string& end) const {
    const auto found = ends_.find(end);
    return found == ends_.end() ? 0 : found->second;
}
