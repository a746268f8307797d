// The page's one game: the browser's backend, the run on it and the times of its frames.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/web_backend.h"
#include "shell/frame_schedule.h"
#include "shell/key_source.h"
#include "shell/run_game.h"

// What the game tells the page after a frame.
enum PageStatus : int {
    kNotStarted = -1,
    kRunning = 0,
    kLost = 1,
    kWon = 2,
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

    // Starts a fresh game of `seed`, played from the keyboard and gamepads, with no pause.
    // False when the platform cannot start.
    bool Start(std::uint32_t seed);
    // The frames not yet run take their keys from `keys` (empty: the keyboard and gamepads).
    void SetKeys(KeySource keys);
    // No frame runs once `frame` has run; -1 lets them go on.
    void PauseAfter(int frame) { pauseAfter_ = frame; }

    // One animation frame of the page: runs the game frames due by now (0, 1 or 2) and shows
    // the last. Returns the status.
    int AnimationFrame();
    // Runs the next frame unless the game is not running or paused; false when it ran none or
    // the frame ended the game.
    bool Step();
    // Shows the last frame run.
    void Show() const { run_.Show(); }

    int status() const { return status_; }
    bool running() const { return run_.running(); }
    // Frames run in this game, the one that ended it included.
    int frames() const { return run_.outcome().frames; }
    platform::WebBackend& backend() { return backend_; }

private:
    WebGame() = default;

    bool paused() const { return pauseAfter_ >= 0 && frames() >= pauseAfter_; }

    platform::WebBackend backend_;
    GameRun run_;
    std::optional<FrameSchedule> schedule_;
    KeySource keys_;
    int pauseAfter_ = -1;
    int status_ = kNotStarted;
};
