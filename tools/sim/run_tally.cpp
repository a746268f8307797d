/*
 * Does the arithmetic of a run and words its report. The frames left decide whether a game starts
 * and when it quits, and afterwards tell a spent limit from other quits. The tally counts games by
 * the name of their end, and the report lines read their counts back by the names in kEnds, so an
 * end spelt otherwise is counted as a game but not named.
 */
#include "sim/run_tally.h"

#include <sstream>

bool RunLimits::AllowsGame(int game, std::int64_t framesRun) const {
    const auto left = FramesLeft(framesRun);
    return game == 1 || !left || *left > 0;
}

int RunLimits::QuitAfter(std::int64_t framesRun) const {
    std::int64_t quitAfter = quitAt_ ? *quitAt_ : -1;
    const auto left = FramesLeft(framesRun);
    // A negative quitAfter means no --quit-at, so the run's limit replaces it rather than losing
    // to -1.
    if (left && (quitAfter < 0 || *left <= quitAfter)) quitAfter = *left;
    return static_cast<int>(quitAfter);
}

bool RunLimits::Stopped(const GameOutcome& outcome, std::int64_t framesRun) const {
    const auto left = FramesLeft(framesRun);
    // A tie counts as the run's limit: with 30 frames left and --quit-at 30, a game that quits
    // after 30 frames is stopped.
    return outcome.end == GameEnd::Quit && left && outcome.frames == *left;
}

std::optional<std::int64_t> RunLimits::FramesLeft(std::int64_t framesRun) const {
    if (!maxFrames_) return std::nullopt;
    return *maxFrames_ - framesRun;
}

int RunTally::games() const {
    int games = 0;
    for (const auto& [end, count] : ends_) games += count;
    return games;
}

int RunTally::count(const std::string& end) const {
    // A lookup with [] would add the end to the map, which a const method cannot do.
    const auto found = ends_.find(end);
    return found == ends_.end() ? 0 : found->second;
}

namespace {

// The ends in the order the summary names them.
constexpr const char* kEnds[] = {"won", "lost", "quit", "limit"};

std::string Counted(std::int64_t count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// An end as the summary says it.
std::string Words(const std::string& end) {
    return end == "limit" ? std::string("stopped by --frames") : end;
}

}  // namespace

std::string StatsGameLine(int game, std::uint32_t seed, const std::string& end, int frames,
                          const ProcessMemory& memory) {
    std::ostringstream line;
    line << "game " << game << " seed " << seed << " end " << end << " frames " << frames
         << " rss_kib " << memory.residentKib << " peak_rss_kib " << memory.peakKib;
    return line.str();
}

std::string StatsRunLine(const RunTally& tally, const ProcessMemory& memory) {
    std::ostringstream line;
    line << "run games " << tally.games();
    // Ends that no game had are printed too, as "lost 0", so that the fields keep their places.
    for (const char* end : kEnds) line << ' ' << end << ' ' << tally.count(end);
    line << " frames " << tally.frames() << " rss_kib " << memory.residentKib << " peak_rss_kib "
         << memory.peakKib;
    return line.str();
}

std::string SummaryLine(const RunTally& tally, std::uint32_t firstSeed,
                        const std::vector<std::string>& wrote) {
    std::string line = "vantel-sim: ";
    const int games = tally.games();
    if (games == 1) {
        for (const char* end : kEnds) {
            if (tally.count(end) > 0) line += Words(end);
        }
        line +=
            " after " + Counted(tally.frames(), "frame") + ", seed " + std::to_string(firstSeed);
    } else {
        line += Counted(games, "game");
        for (const char* end : kEnds) {
            if (tally.count(end) > 0)
                line += ", " + std::to_string(tally.count(end)) + " " + Words(end);
        }
        // Unsigned arithmetic wraps past the largest seed: three games from 4294967295 end at seed
        // 1.
        const auto lastSeed =
            static_cast<std::uint32_t>(firstSeed + static_cast<unsigned>(games - 1));
        line += ", " + Counted(tally.frames(), "frame") + ", seeds " + std::to_string(firstSeed) +
                " to " + std::to_string(lastSeed);
    }
    // Gives "; wrote A, B", and nothing when the run wrote no output.
    for (std::size_t i = 0; i < wrote.size(); ++i) line += (i == 0 ? "; wrote " : ", ") + wrote[i];
    return line;
}
