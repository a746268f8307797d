// The page's one game: the browser's backend, the run on it and the times of its frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_viewer.h"
#include "platform/web_backend.h"
#include "replay/replay_recorder.h"
#include "replay/replay_run.h"
#include "shell/frame_pacing.h"
#include "shell/key_source.h"
#include "shell/run_game.h"

// What the game tells the page after a frame; the values are what the page is told.
enum class PageStatus : int {
    NotStarted = -1,
    Running = 0,
    Lost = 1,
    Won = 2,
    ReplayVerified = 3,  // a replay watched to its end went as recorded
    ReplayDiffers = 4,   // a replay watched went another way
};

// What became of a replay handed to Watch; the values are what the page is told.
enum class WatchStart : int {
    NotWatched = -1,     // not a replay this game plays, or no game could start (message() says)
    Watching = 0,        // it plays
    WatchingClosed = 1,  // it plays, and the game it cut short is lastReplay() now
};

// The game the page plays: stepped from the page's animation frames by the same GameRun as
// the desktop's, its keys from the key source of the current game.
class WebGame {
public:
    // The one game of the page, made on first use and never destroyed: the page may call in
    // for as long as it is open.
    static WebGame& Instance();

    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Starts a fresh game of `seed`, played from the keyboard, gamepads and touch steering,
    // with no pause, and records it. False when the platform cannot start.
    bool Start(std::uint32_t seed);
    // Plays a replay's game from its keys, at the speed the speed keys set, checking it. A game
    // being played ends there, closed, and its replay becomes lastReplay().
    WatchStart Watch(const std::vector<std::uint8_t>& bytes);
    // The game just started runs no frame until PlayerArrived: the page shows its picture
    // before the first frame, still, until the player presses a key, clicks or touches.
    void WaitForPlayer();
    void PlayerArrived();
    bool waitingForPlayer() const { return status_ == PageStatus::Running && !schedule_; }
    // The frames not yet run take their keys from `keys` (empty: the keyboard, gamepads and
    // touch steering).
    void SetKeys(KeySource keys);
    // No frame runs once `frame` has run; -1 lets them go on.
    void PauseAfter(int frame) { pauseAfter_ = frame; }

    // One animation frame of the page: runs the game frames due by now (0, 1 or 2) and shows
    // the last. Returns the status.
    PageStatus AnimationFrame();
    // Runs the next frame unless the game is not running or paused; false when it ran none or
    // the frame ended the game.
    bool Step();
    // Shows the last frame run.
    void Show() const;

    PageStatus status() const { return status_; }
    // The replay of the last played game that ended (won, lost, or closed by watching a
    // replay); empty before one has.
    const std::vector<std::uint8_t>& lastReplay() const { return lastReplay_; }
    // Why the last file could not be watched, or how the last replay watched went.
    const std::string& message() const { return message_; }
    // While a replay plays: its speed and frame, for the page to show; else empty.
    const std::string& WatchTitle();
    bool running() const { return watching_ ? watching_->running() : run_.running(); }
    // Frames the schedule gave up after a stall, in this game.
    long long droppedFrames() const { return schedule_ ? schedule_->droppedFrames() : 0; }
    // The keys of the last frame run.
    KeyState lastKeys() const { return lastKeys_; }
    // Frames run in this game, the one that ended it included.
    int frames() const { return watching_ ? watching_->frames() : run_.outcome().frames; }
    platform::WebBackend& backend() { return backend_; }

private:
    WebGame();

    bool paused() const { return pauseAfter_ >= 0 && frames() >= pauseAfter_; }
    bool Begin(std::uint32_t seed);
    // After each frame's drawing of a game played: its recording.
    void Observe(const FrameReport& frame);
    // The replay watched ended, or stopped itself.
    void EndWatching();

    platform::WebBackend backend_;
    // The game played; a replay watched runs in watching_ instead.
    GameRun run_;
    // None while the game waits for its player.
    std::optional<FrameSchedule> schedule_;
    KeySource keys_;
    KeyState lastKeys_;
    int pauseAfter_ = -1;
    PageStatus status_ = PageStatus::NotStarted;
    std::optional<ReplayRecorder> recorder_;
    std::vector<std::uint8_t> lastReplay_;
    std::optional<Replay> watched_;
    std::optional<ReplayRun> watching_;  // plays watched_, so it goes first
    ReplaySpeed speed_;
    std::string message_;
    std::string watchTitle_;
};
