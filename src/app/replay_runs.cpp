/*
 * Plays a replay's game again from its stored seed without a window, then returns the run's
 * judgement, or a failed verdict if the platform did not start.
 */
#include "app/replay_runs.h"

#include "app/game_parts.h"
#include "platform/headless_backend.h"
#include "replay/replay_run.h"

ReplayCheck::Verdict VerifyReplay(const Replay& replay, const FrameObserver& observer) {
    platform::HeadlessBackend backend;
    ReplayRun run(replay, observer);
    if (run.Play(backend, MakeGameParts(replay.seed)).end == GameEnd::NoPlatform) {
        return {false, "the headless platform did not start"};
    }
    return run.Judge();
}
