#include "app/replay_runs.h"

#include "app/game_parts.h"
#include "platform/headless_backend.h"
#include "shell/game_world.h"

ReplayCheck::Verdict VerifyReplay(const Replay& replay, const FrameObserver& observer) {
    platform::HeadlessBackend backend;
    ReplayCheck check(replay);
    GameRun run([&](const FrameReport& frame) {
        check.Observe(*gameWorld, frame);
        if (observer) observer(frame);
    });
    if (!run.Start(backend, MakeGameParts(replay.seed), check.Keys())) {
        return {false, "the headless platform did not start"};
    }
    std::optional<GameEnd> end;
    // A closed game is still going after its last frame, and stops there.
    while (!end && !check.Finished(run.outcome().frames)) {
        end = run.Step();
    }
    const auto frames = run.outcome().frames;
    run.Finish();
    return check.Judge(end, frames);
}
