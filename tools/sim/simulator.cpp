#include "sim/simulator.h"

#include <cstdint>
#include <iostream>
#include <string>

#include "app/game_parts.h"
#include "platform/headless_backend.h"
#include "replay/replay_run.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/key_source_maker.h"
#include "sim/replay_files.h"
#include "sim/run_tally.h"
#include "sim/sim_outputs.h"
#include "sim/trace_output.h"

namespace {

// A replay brings its seed; its run stops itself where the recorded game ended.
SimOptions ReplayRunOptions(const SimOptions& given, const Replay& replay) {
    SimOptions options = given;
    options.seed = replay.seed;
    return options;
}

// "FILE: verified: ...", "FILE: differs ...", or how far --frames let it be checked.
ReplayCheck::Verdict JudgeReplay(const ReplayCheck& check, const std::string& path,
                                 const GameOutcome& outcome, bool stopped) {
    if (stopped && !check.firstDifference()) {
        return {true, path + ": the same up to frame " + std::to_string(outcome.frames) +
                          ", where --frames stopped it"};
    }
    ReplayCheck::Verdict verdict = check.Judge(outcome.end, outcome.frames);
    verdict.message = path + ": " + verdict.message;
    return verdict;
}

}  // namespace

int RunSim(const SimOptions& options, std::ostream& errors, std::ostream& out) {
    return RunSim(options, std::cin, errors, out);
}

int RunSim(const SimOptions& options, std::istream& in, std::ostream& errors, std::ostream& out) {
    if (!options.verifyPaths.empty()) return VerifyReplayFiles(options.verifyPaths, out);
    std::optional<Replay> replay;
    if (options.replayPath && !(replay = ReplayOrSayWhy(*options.replayPath, errors))) return 2;
    const SimOptions run = replay ? ReplayRunOptions(options, *replay) : options;
    auto keys = replay ? KeySourceMaker::FromScript(replay->keys)
                       : KeySourceMaker::FromOptions(run, in, errors);
    if (!keys) return 2;
    auto outputs = SimOutputs::Open(run, out, errors);
    if (!outputs) return 2;
    // A replay's game plays on past a difference to its last frame, so that the trace shows
    // what followed.
    std::optional<ReplayRun> check;
    const FrameObserver observer = [&](const FrameReport& frame) { outputs->Frame(frame); };
    if (replay) check.emplace(*replay, observer, ReplayRun::Stop::AtLastFrame);
    const RunLimits limits(run.maxFrames, run.quitAt);
    RunTally tally;
    std::optional<ReplayCheck::Verdict> verdict;
    // Each game starts afresh: its own backend, player and key source, its seeds counted up
    // from the first game's, so that any game of a long run replays on its own.
    for (int game = 1; game <= run.games && limits.AllowsGame(game, tally.frames()); ++game) {
        const std::uint32_t seed = run.seed + static_cast<std::uint32_t>(game - 1);
        platform::HeadlessBackend backend;
        backend.quitAfterFrame(limits.QuitAfter(tally.frames()));
        const GameOutcome outcome =
            check ? check->Play(backend, MakeGameParts(seed), keys->ForGame(game))
                  : RunGame(backend, MakeGameParts(seed), keys->ForGame(game), observer);
        const bool stopped = limits.Stopped(outcome, tally.frames());
        const std::string end = stopped ? "limit" : TraceEndName(outcome.end);
        if (check) verdict = JudgeReplay(check->check(), *options.replayPath, outcome, stopped);
        tally.Add(end, outcome.frames);
        outputs->GameEnded(game, seed, end, outcome.frames);
        gameWorld.reset();  // the world goes now, after the platform's shutdown, as at exit
        if (stopped || outcome.end == GameEnd::NoPlatform) break;
    }
    const int code = outputs->Finish(tally);
    if (!verdict) return code;
    errors << "vantel-sim: " << verdict->message << "\n";
    return code != 0 ? code : verdict->verified ? 0 : 3;
}
