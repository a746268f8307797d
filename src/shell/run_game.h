// The frame loop: start-up, one frame after another at 16, 17, 16 ms, and shutdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "shell/frame_pacing.h"
#include "shell/key_source.h"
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

// Starts the platform on the backend and gives the canvas a fresh start: what every game, and
// every test world, begins on. False when the backend cannot open.
bool StartPlatform(platform::Backend& backend);
// Releases every image and shuts the platform down: how every game, and every test world, ends.
void StopPlatform();

// One game from start-up to shutdown, a frame at a time. The desktop's RunGame steps it in a
// loop that waits between frames; the browser steps it from its animation frames. Both run
// the same frames: messages, keys, game work, drawing, the observer, and a present that the
// frame ending the game never gets.
class GameRun {
public:
    explicit GameRun(FrameObserver observer = {}) : observer_(std::move(observer)) {}
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    // A run still going is finished: images released, platform shut down.
    ~GameRun();

    // Drops the world of an earlier run, starts the platform on the backend and builds a new
    // game whose keys come from `keys` (empty: the platform's keyboard and controllers). False,
    // with nothing built, when the platform cannot start.
    bool Start(platform::Backend& backend, const GameParts& parts, KeySource keys = {});
    // Runs the next frame, which the caller then shows or not. Says how the game ends when
    // this frame is its last (Quit: the messages asked to quit and no frame ran), and then
    // finishes the run.
    std::optional<GameEnd> Step();
    // Shows the canvas: the last frame stepped.
    void Show() const;
    // Ends the run if it is going: images released, platform shut down. The world stays in
    // gameWorld (the next run, or the end of the process, destroys it).
    void Finish();

    bool running() const { return running_; }
    const GameOutcome& outcome() const { return outcome_; }

private:
    FrameObserver observer_;
    KeySource keys_;
    GameOutcome outcome_;
    bool running_ = false;
};

// Runs one whole game on the backend, pacing frames with FramePacer,
// its keys from `keys` (empty: the platform's). The world it builds stays in gameWorld after
// the return (the next run, or the end of the process, destroys it); the platform is shut
// down by then.
GameOutcome RunGame(platform::Backend& backend, const GameParts& parts, KeySource keys = {},
                    FrameObserver observer = {});

// The program's exit code for an outcome: -1 when the platform could not start, else 0.
int ExitCode(const GameOutcome& outcome);
