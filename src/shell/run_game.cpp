#include "shell/run_game.h"

#include <optional>
#include <utility>

#include "platform/platform.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/owned_list.h"

namespace {

// The end-of-game count runs this many frames after the stage has finished.
constexpr int kFinishFrames = 300;

// Updates every element once, front to back, deleting those whose Update says they are done.
// Elements appended while the walk runs are reached by it.
template <typename T>
void UpdateAndRemove(std::list<std::unique_ptr<T>>& list) {
    for (auto it = list.begin(); it != list.end();) {
        PrefetchNext(list, it);
        if ((*it)->Update()) {
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Runs one frame on the world; returns how the game ends when this frame is its last.
std::optional<GameEnd> RunFrame(GameWorld& world, int frame, const KeySource& source,
                                const FrameObserver& observer) {
    render::clearScreen();
    const KeyState keys = source ? source(world, frame) : PlatformKeys(world, frame);
    const std::optional<GameEnd> end = UpdateWorld(world, keys);
    world.Draw();
    if (observer) observer(FrameReport{frame, keys});
    return end;
}

}  // namespace

std::optional<GameEnd> UpdateWorld(GameWorld& world, const KeyState& keys) {
    std::optional<GameEnd> end;
    if (world.player->Update(keys)) {
        end = GameEnd::Lost;
    } else if (world.finishTimer == -1) {
        if (world.stage->Update()) {
            world.finishTimer = 0;
            world.bullets.clear();
        }
    } else if (++world.finishTimer > kFinishFrames) {
        end = GameEnd::Won;
    }

    // The final frame removes nothing but still tests and draws.
    if (!end) {
        UpdateAndRemove(world.shots);
        UpdateAndRemove(world.enemies);
        UpdateAndRemove(world.bullets);
    }
    for (const auto& enemy : world.enemies) {
        for (const auto& shot : world.shots) shot->HitEnemy(*enemy);
    }
    for (const auto& enemy : world.enemies) enemy->InteractWithWorld(world);
    ForEachOwned(world.bullets, [&](BulletBase& bullet) { bullet.HitPlayer(world); });
    return end;
}

GameRun::~GameRun() {
    Finish();
}

bool GameRun::Start(platform::Backend& backend, const GameParts& parts, KeySource keys) {
    Finish();
    // A world left by an earlier run goes now, while the platform is still shut down, so its
    // releases cannot touch anything of this run.
    gameWorld.reset();

    outcome_ = GameOutcome{};
    keys_ = std::move(keys);
    if (!StartPlatform(backend)) return false;

    auto stage = parts.makeStage();
    auto player = parts.makePlayer();
    gameWorld = std::make_unique<GameWorld>(std::move(player), std::move(stage), 0, 0);
    outcome_.end = GameEnd::Quit;
    running_ = true;
    return true;
}

std::optional<GameEnd> GameRun::Step() {
    if (!running_) return outcome_.end;
    std::optional<GameEnd> end;
    if (!platform::processMessages()) {
        end = GameEnd::Quit;
    } else {
        ++outcome_.frames;
        end = RunFrame(*gameWorld, outcome_.frames, keys_, observer_);
    }
    if (end) {
        outcome_.end = *end;  // a frame that ends the game is drawn but never shown
        Finish();
    }
    return end;
}

void GameRun::Show() const {
    if (running_) platform::present(render::canvas().picture());
}

void GameRun::Finish() {
    if (!running_) return;
    running_ = false;
    StopPlatform();
}

bool StartPlatform(platform::Backend& backend) {
    if (!platform::startUp(backend)) return false;
    render::resetCanvas();
    return true;
}

void StopPlatform() {
    render::releaseAllImages();
    platform::shutDown();
}

GameOutcome RunGame(platform::Backend& backend, const GameParts& parts, KeySource keys,
                    FrameObserver observer) {
    GameRun run(std::move(observer));
    if (!run.Start(backend, parts, std::move(keys))) return run.outcome();
    FramePacer pacer(platform::nowMs());
    while (!run.Step()) {
        run.Show();
        pacer.Wait(run.outcome().frames);
    }
    return run.outcome();
}

int ExitCode(const GameOutcome& outcome) {
    return outcome.end == GameEnd::NoPlatform ? -1 : 0;
}
