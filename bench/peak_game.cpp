#include "peak_game.h"

#include <memory>
#include <stdexcept>

#include "platform/platform.h"
#include "player/zozodadov_type_a.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"
#include "sim/simulator.h"
#include "stage/ultra_stage.h"

PeakGame::PeakGame(std::uint32_t seed) : seed_(seed) {
    platform::HeadlessBackend backend;
    Autopilot autopilot;
    // The pilot reads the world as the last frame left it, as vantel-sim's does.
    backend.setKeySource([&](int) {
        const KeyState keys = gameWorld ? autopilot.Decide(*gameWorld) : KeyState{};
        keys_.push_back(keys);
        return HeldKeysFor(keys);
    });
    RunGame(backend, GamePartsFor(seed), [&](const FrameReport& report) {
        const int bullets = static_cast<int>(gameWorld->bullets.size());
        bullets_.push_back(bullets);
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
    if (frame < 1 || frame > frames()) return KeyState{};
    return keys_[static_cast<std::size_t>(frame - 1)];
}

void PeakGame::RunToPeak(const std::function<void()>& atPeak) const {
    platform::HeadlessBackend backend;
    backend.setKeySource([this](int frame) { return HeldKeysFor(keysAt(frame)); });
    backend.quitAfterFrame(peakFrame_);
    RunGame(backend, GamePartsFor(seed_), [&](const FrameReport& report) {
        if (report.frame == peakFrame_) atPeak();
    });
    gameWorld.reset();
}

ResimulatedWorld::ResimulatedWorld(const PeakGame& game) : game_(game) {
    backend_.setKeySource([this](int frame) { return HeldKeysFor(game_.keysAt(frame)); });
}

ResimulatedWorld::~ResimulatedWorld() {
    gameWorld.reset();
    platform::shutDown();
}

void ResimulatedWorld::Rebuild(int frame) {
    if (frame < 0) frame = game_.peakFrame();
    // The old world releases its images while the platform that holds them still runs.
    gameWorld.reset();
    if (!platform::startUp(backend_)) throw std::runtime_error("the headless platform failed");
    // Built in RunGame's order: the stage, the player's unit, the world.
    auto stage = std::make_unique<UltraStage>(game_.seed());
    auto player = std::make_unique<ZozodadovTypeA>();
    gameWorld = std::make_unique<GameWorld>(std::move(player), std::move(stage), 0, 0);
    frame_ = 0;
    while (frame_ < frame) Step();
}

void ResimulatedWorld::Step() {
    backend_.processMessages();  // makes the next frame's recorded keys the held ones
    const KeyState keys = SampleKeys();
    UpdateWorld(*gameWorld, keys);
    ++frame_;
}
