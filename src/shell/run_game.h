// The frame loop: start-up, one frame after another at 16, 17, 16 ms, and shutdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "shell/key_state.h"
#include "shell/stage_base.h"
#include "shell/unit_base.h"

namespace platform {
class Backend;
}

// Builds the stage and the player's unit of a new game (stage first).
struct GameParts {
    std::function<std::unique_ptr<StageBase>()> makeStage;
    std::function<std::unique_ptr<UnitBase>()> makePlayer;
};

// How a run ended.
enum class GameEnd {
    NoPlatform,  // the platform could not start; nothing was built
    Quit,        // the window asked to quit
    Lost,        // the last ship was lost
    Won,         // the end-of-game count ran out after the stage finished
};

struct GameOutcome {
    GameEnd end = GameEnd::NoPlatform;
    int frames = 0;  // frames run, the final unpresented one included
};

// What an observer learns of each frame, right after its drawing.
struct FrameReport {
    int frame = 0;  // 1 for the first frame
    KeyState keys;  // as sampled in this frame
};
using FrameObserver = std::function<void(const FrameReport&)>;

class GameWorld;

// The game work of one frame with these keys, between sampling them and drawing: the player,
// the stage's end timing, the removal walks and the hit passes. Says how the game ends when
// this is its last frame. RunGame calls it every frame; benchmarks call it to time that work.
std::optional<GameEnd> UpdateWorld(GameWorld& world, const KeyState& keys);

// Runs one whole game on the backend. The world it builds stays in gameWorld after the return
// (the next run, or the end of the process, destroys it); the platform is shut down by then.
// The wait that follows frame `frame` (1 for the first), in ms: 16, 17, 16, 16, 17, 16, ...,
// 49 ms for every three frames.
int FrameBudgetMs(int frame);

GameOutcome RunGame(platform::Backend& backend, const GameParts& parts,
                    const FrameObserver& observer = {});

// The program's exit code for an outcome: -1 when the platform could not start, else 0.
int ExitCode(const GameOutcome& outcome);
