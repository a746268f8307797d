/*
 * Plays one seeded game with the autopilot, keeping each frame's keys and bullet count, and later
 * reaches the same peak frame in two ways. RunToPeak replays the kept keys through RunGame;
 * ResimulatedWorld steps UpdateWorld by itself with no drawing. Both work on the shared gameWorld
 * and reset it when they finish, so only one of them can be in use at a time.
 */
#include "peak_game.h"

#include <memory>
#include <stdexcept>

#include "app/game_parts.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"

PeakGame::PeakGame(std::uint32_t seed) : seed_(seed) {
    platform::HeadlessBackend backend;
    RunGame(backend, MakeGameParts(seed), AutopilotKeys(), [&](const FrameReport& report) {
        keys_.push_back(report.keys);
        const int bullets = static_cast<int>(gameWorld->bullets.size());
        bullets_.push_back(bullets);
        // The strict comparison keeps the earliest of equal counts: 3, 5, 5 in frames 1 to 3 leave
        // the peak at 2.
        if (peakFrame_ == 0 || bullets > bulletsAt(peakFrame_)) peakFrame_ = report.frame;
    });
    gameWorld.reset();
    if (peakFrame_ == 0 || keys_.size() != bullets_.size()) {
        throw std::runtime_error("the recorded game ran no frame");
    }
}

const PeakGame& PeakGame::SeedOne() {
    static const PeakGame game(1u);
    return game;
}

KeyState PeakGame::keysAt(int frame) const {
    // Frame 1 sits at index 0; a frame outside the recording gets no keys, so Step can go on past
    // the end.
    if (frame < 1 || frame > frames()) return KeyState{};
    return keys_[static_cast<std::size_t>(frame - 1)];
}

void PeakGame::RunToPeak(const std::function<void()>& atPeak) const {
    platform::HeadlessBackend backend;
    backend.quitAfterFrame(peakFrame_);
    const auto recorded = [this](const GameWorld&, int frame) { return keysAt(frame); };
    RunGame(backend, MakeGameParts(seed_), recorded, [&](const FrameReport& report) {
        if (report.frame == peakFrame_) atPeak();
    });
    gameWorld.reset();
}

ResimulatedWorld::ResimulatedWorld(const PeakGame& game) : game_(game) {}

ResimulatedWorld::~ResimulatedWorld() {
    gameWorld.reset();
    StopPlatform();
}

void ResimulatedWorld::Rebuild(int frame) {
    if (frame < 0) frame = game_.peakFrame();
    // The old world releases its images while the platform that holds them still runs; the
    // rest of its images go with the platform, as at the end of a game.
    gameWorld.reset();
    StopPlatform();
    if (!StartPlatform(backend_)) throw std::runtime_error("the headless platform failed");
    // Built in RunGame's order: the stage, the player's unit, the world.
    const GameParts parts = MakeGameParts(game_.seed());
    auto stage = parts.makeStage();
    auto player = parts.makePlayer();
    gameWorld = std::make_unique<GameWorld>(std::move(player), std::move(stage), 0, 0);
    frame_ = 0;
    while (frame_ < frame) Step();
}

void ResimulatedWorld::Step() {
    // Counting first makes the step after a fresh start read frame 1's keys.
    ++frame_;
    UpdateWorld(*gameWorld, game_.keysAt(frame_));
}
