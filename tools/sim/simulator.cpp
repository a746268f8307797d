#include "sim/simulator.h"

#include <cstdint>
#include <iostream>
#include <string>

#include "app/game_parts.h"
#include "platform/headless_backend.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/key_source_maker.h"
#include "sim/run_limits.h"
#include "sim/run_tally.h"
#include "sim/sim_outputs.h"
#include "sim/trace_writer.h"

int RunSim(const SimOptions& options, std::ostream& errors, std::ostream& out) {
    return RunSim(options, std::cin, errors, out);
}

int RunSim(const SimOptions& options, std::istream& in, std::ostream& errors, std::ostream& out) {
    auto keys = KeySourceMaker::FromOptions(options, in, errors);
    if (!keys) return 2;
    auto outputs = SimOutputs::Open(options, out, errors);
    if (!outputs) return 2;
    const RunLimits limits(options.maxFrames, options.quitAt);
    RunTally tally;
    // Each game starts afresh: its own backend, player and key source, its seeds counted up
    // from the first game's, so that any game of a long run replays on its own.
    for (int game = 1; game <= options.games && limits.AllowsGame(game, tally.frames()); ++game) {
        const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(game - 1);
        platform::HeadlessBackend backend;
        backend.quitAfterFrame(limits.QuitAfter(tally.frames()));
        const GameOutcome outcome =
            RunGame(backend, MakeGameParts(seed), keys->ForGame(game),
                    [&outputs](const FrameReport& frame) { outputs->Frame(frame); });
        gameWorld.reset();  // the world goes now, after the platform's shutdown, as at exit

        const bool stopped = limits.Stopped(outcome, tally.frames());
        const std::string end = stopped ? "limit" : TraceEndName(outcome.end);
        tally.Add(end, outcome.frames);
        outputs->GameEnded(game, seed, end, outcome.frames);
        if (stopped || outcome.end == GameEnd::NoPlatform) break;
    }
    return outputs->Finish(tally);
}
