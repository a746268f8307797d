#include "app/web_game.h"

#include <ctime>
#include <utility>

#include "app/game_parts.h"
#include "app/player_keys.h"
#include "platform/platform.h"
#include "platform/user_files.h"
#include "shell/game_world.h"

namespace {

// What the page hears of a game's end.
PageStatus StatusFor(GameEnd end) {
    switch (end) {
        case GameEnd::Lost:
            return PageStatus::Lost;
        case GameEnd::Won:
            return PageStatus::Won;
        default:
            return PageStatus::NotStarted;
    }
}

// As fast as it goes still gives the page back its animation frame after this long.
constexpr int kFastestBudgetMs = 10;

}  // namespace

WebGame& WebGame::Instance() {
    static WebGame* const instance = new WebGame();
    return *instance;
}

WebGame::WebGame() : run_([this](const FrameReport& frame) { Observe(frame); }) {}

bool WebGame::Start(std::uint32_t seed) {
    watching_.reset();
    watched_.reset();
    keys_ = PlayerKeys();
    recorder_.emplace(seed, GameVersion(), platform::platformName());
    return Begin(seed);
}

WatchStart WebGame::Watch(const std::vector<std::uint8_t>& bytes) {
    auto decoded = DecodeReplay(bytes);
    if (const auto* problem = std::get_if<ReplayProblem>(&decoded)) {
        message_ = problem->message;
        return WatchStart::NotWatched;
    }
    // A game being played stops here, and its replay is kept as a closed game's.
    const bool closing = recorder_ && status_ == PageStatus::Running && frames() > 0;
    if (closing) {
        lastReplay_ =
            EncodeReplay(recorder_->Finish(*gameWorld, GameEnd::Quit, std::time(nullptr)));
    }
    recorder_.reset();
    run_.Finish();
    watching_.reset();
    watched_ = std::move(*std::get_if<Replay>(&decoded));
    watching_.emplace(*watched_, [this](const FrameReport&) { speed_.ReadKeys(); });
    speed_ = ReplaySpeed{};
    keys_ = watching_->Keys();
    if (!Begin(watched_->seed)) {
        message_ = "the game could not start";
        return WatchStart::NotWatched;
    }
    return closing ? WatchStart::WatchingClosed : WatchStart::Watching;
}

const std::string& WebGame::WatchTitle() {
    watchTitle_ = watched_ && status_ == PageStatus::Running
                      ? ReplayTitle(speed_, frames(), watched_->frames)
                      : std::string();
    return watchTitle_;
}

void WebGame::Observe(const FrameReport& frame) {
    if (recorder_) recorder_->Observe(*gameWorld, frame);
}

void WebGame::EndWatching() {
    const auto verdict = watching_->Judge();
    message_ = verdict.message;
    status_ = verdict.verified ? PageStatus::ReplayVerified : PageStatus::ReplayDiffers;
    watching_->Finish();
}

bool WebGame::Begin(std::uint32_t seed) {
    pauseAfter_ = -1;
    // The run asks this game, not a copy of its source, so that a source set later serves
    // the frames still to come.
    const KeySource keys = [this](const GameWorld& world, int frame) {
        return lastKeys_ = keys_(world, frame);
    };
    const bool started = watching_ ? watching_->Start(backend_, MakeGameParts(seed), keys)
                                   : run_.Start(backend_, MakeGameParts(seed), keys);
    if (!started) {
        status_ = PageStatus::NotStarted;
        return false;
    }
    schedule_.emplace(platform::nowMs());
    status_ = PageStatus::Running;
    return true;
}

void WebGame::Show() const {
    if (watching_) {
        watching_->Show();
    } else {
        run_.Show();
    }
}

void WebGame::SetKeys(KeySource keys) {
    keys_ = keys ? std::move(keys) : PlayerKeys();
}

void WebGame::WaitForPlayer() {
    if (status_ != PageStatus::Running || frames() > 0) return;
    schedule_.reset();
    // The game as it stands before its first frame: its backdrop and bar, the ship still off
    // the left edge. Drawing changes nothing of the world yet: only the boss's gauge moves on
    // as it is drawn, and the boss comes in frame 180.
    gameWorld->Draw();
    Show();
}

void WebGame::PlayerArrived() {
    if (!waitingForPlayer()) return;
    schedule_.emplace(platform::nowMs());
}

PageStatus WebGame::AnimationFrame() {
    if (status_ != PageStatus::Running || waitingForPlayer()) return status_;
    const int now = platform::nowMs();
    const int due = schedule_->Due(now);
    int ran = 0;
    if (watched_ && speed_.framesPerShow() == 0) {
        while (platform::elapsedMs(platform::nowMs(), now) < kFastestBudgetMs && Step()) ++ran;
    } else {
        const int frames = due * (watched_ ? speed_.framesPerShow() : 1);
        while (ran < frames && Step()) ++ran;
    }
    if (ran > 0 && status_ == PageStatus::Running) Show();
    return status_;
}

bool WebGame::Step() {
    if (status_ != PageStatus::Running || waitingForPlayer() || paused()) return false;
    if (watching_) {
        // A closed game is still going after its last frame, and stops there.
        if (watching_->going() && !watching_->Step()) return true;
        EndWatching();
        return false;
    }
    const auto end = run_.Step();
    if (!end) return true;
    status_ = StatusFor(*end);
    if (recorder_) {
        lastReplay_ = EncodeReplay(recorder_->Finish(*gameWorld, *end, std::time(nullptr)));
        recorder_.reset();
    }
    return false;
}
