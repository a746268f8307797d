/*
 * Loads replay files through ReadReplayFile and turns what can go wrong into a message, for one
 * replay to play or for a list to check.
 */
#include "sim/replay_files.h"

#include <variant>

#include "app/replay_runs.h"

std::optional<Replay> ReplayOrSayWhy(const std::string& path, std::ostream& errors) {
    auto loaded = ReadReplayFile(path);
    if (auto* problem = std::get_if<ReplayProblem>(&loaded)) {
        errors << "vantel-sim: " << path << ": " << problem->message << "\n";
        return std::nullopt;
    }
    return std::move(*std::get_if<Replay>(&loaded));
}

int VerifyReplayFiles(const std::vector<std::string>& paths, std::ostream& out) {
    bool refused = false, differs = false;
    for (const std::string& path : paths) {
        const auto loaded = ReadReplayFile(path);
        if (const auto* problem = std::get_if<ReplayProblem>(&loaded)) {
            out << path << ": " << problem->message << "\n";
            refused = true;
            continue;
        }
        const auto verdict = VerifyReplay(*std::get_if<Replay>(&loaded));
        out << path << ": " << verdict.message << "\n";
        differs = differs || !verdict.verified;
    }
    out << std::flush;
    // A refusal outranks a difference wherever it stands in the list: one file that differs and
    // one refused give 2, after every file has had its line.
    return refused ? 2 : differs ? 3 : 0;
}
