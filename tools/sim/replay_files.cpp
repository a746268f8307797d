#include "sim/replay_files.h"

#include <variant>

#include "app/replay_runs.h"
#include "platform/user_files.h"

namespace {

// The replay, or why not.
std::variant<Replay, std::string> LoadReplay(const std::string& path) {
    platform::FileContents file = platform::readFileUpTo(path, Replay::kMaxBytes);
    if (!file.problem.empty()) return file.problem;
    auto decoded = DecodeReplay(file.bytes);
    if (auto* problem = std::get_if<ReplayProblem>(&decoded)) return std::move(problem->message);
    return std::move(*std::get_if<Replay>(&decoded));
}

}  // namespace

std::optional<Replay> ReadReplayFile(const std::string& path, std::ostream& errors) {
    auto loaded = LoadReplay(path);
    if (auto* problem = std::get_if<std::string>(&loaded)) {
        errors << "vantel-sim: " << path << ": " << *problem << "\n";
        return std::nullopt;
    }
    return std::move(*std::get_if<Replay>(&loaded));
}

int VerifyReplayFiles(const std::vector<std::string>& paths, std::ostream& out) {
    bool refused = false, differs = false;
    for (const std::string& path : paths) {
        const auto loaded = LoadReplay(path);
        if (const auto* problem = std::get_if<std::string>(&loaded)) {
            out << path << ": " << *problem << "\n";
            refused = true;
            continue;
        }
        const auto verdict = VerifyReplay(*std::get_if<Replay>(&loaded));
        out << path << ": " << verdict.message << "\n";
        differs = differs || !verdict.verified;
    }
    out << std::flush;
    return refused ? 2 : differs ? 3 : 0;
}
