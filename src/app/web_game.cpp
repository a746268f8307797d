#include "app/web_game.h"

#include <utility>

#include "app/game_parts.h"
#include "platform/platform.h"
#include "shell/game_world.h"

namespace {

// What the page hears of a game's end.
int statusFor(GameEnd end) {
    switch (end) {
        case GameEnd::Lost:
            return kLost;
        case GameEnd::Won:
            return kWon;
        default:
            return kNotStarted;
    }
}

}  // namespace

WebGame& WebGame::Instance() {
    static WebGame* const instance = new WebGame();
    return *instance;
}

bool WebGame::Start(std::uint32_t seed) {
    keys_ = PlatformKeys;
    pauseAfter_ = -1;
    // The run asks this game, not a copy of its source, so that a source set later serves
    // the frames still to come.
    const KeySource keys = [this](const GameWorld& world, int frame) {
        return keys_(world, frame);
    };
    if (!run_.Start(backend_, MakeGameParts(seed), keys)) {
        status_ = kNotStarted;
        return false;
    }
    schedule_.emplace(platform::nowMs());
    status_ = kRunning;
    return true;
}

void WebGame::SetKeys(KeySource keys) {
    keys_ = keys ? std::move(keys) : KeySource(PlatformKeys);
}

int WebGame::AnimationFrame() {
    if (status_ != kRunning) return status_;
    const int due = schedule_->Due(platform::nowMs());
    int ran = 0;
    while (ran < due && Step()) ++ran;
    if (ran > 0 && status_ == kRunning) Show();
    return status_;
}

bool WebGame::Step() {
    if (status_ != kRunning || paused()) return false;
    if (const auto end = run_.Step()) {
        status_ = statusFor(*end);
        return false;
    }
    return true;
}
