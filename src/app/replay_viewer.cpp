/*
 * Plays a recorded game in a window, one step at a time, while the digit keys change how many
 * frames pass between two pictures. Every frame is stepped whatever the speed; only showing and
 * waiting are skipped. The loop ends when the run stops going, a step reports an end, or the
 * window is closed. The run is then finished and, unless it was closed, judged.
 */
#include "app/replay_viewer.h"

#include <array>
#include <optional>

#include "app/game_parts.h"
#include "platform/platform.h"
#include "replay/replay_run.h"

namespace {

// The digits of the top row set the speed.
struct SpeedKey {
    platform::PhysicalKey key;
    int framesPerShow;
};
constexpr std::array<SpeedKey, 5> kSpeedKeys = {{
    {platform::PhysicalKey::Digit1, 1},
    {platform::PhysicalKey::Digit2, 2},
    {platform::PhysicalKey::Digit4, 4},
    {platform::PhysicalKey::Digit8, 8},
    {platform::PhysicalKey::Digit0, 0},
}};

// As fast as it goes still shows a frame this often, so that the window keeps answering.
constexpr int kFastestShowMs = 16;
// The title's frame count moves on this often: once a second at the game's pace.
constexpr std::int64_t kTitleEveryFrames = 61;

}  // namespace

std::string ReplaySpeed::name() const {
    return framesPerShow_ == 0 ? "fastest" : std::to_string(framesPerShow_) + "x";
}

bool ReplaySpeed::ReadKeys() {
    const int before = framesPerShow_;
    const platform::KeySet pressed = platform::pressedKeys();
    // There is no break, so with several speed keys pressed at once the later row wins: 1 and 0
    // together give the fastest speed.
    for (const SpeedKey& speed : kSpeedKeys) {
        if (pressed.contains(speed.key)) framesPerShow_ = speed.framesPerShow;
    }
    return framesPerShow_ != before;
}

std::string ReplayTitle(const ReplaySpeed& speed, std::int64_t frame, std::int64_t frames) {
    return "Vantel replay: " + speed.name() + ", frame " + std::to_string(frame) + " of " +
           std::to_string(frames) + " (keys 1 2 4 8 0 set the speed)";
}

WatchResult WatchReplay(platform::Backend& backend, const Replay& replay) {
    WatchResult result;
    ReplayRun run(replay);
    if (!run.Start(backend, MakeGameParts(replay.seed))) {
        result.noWindow = true;
        return result;
    }
    ReplaySpeed speed;
    FramePacer pacer(platform::nowMs());
    int lastShown = platform::nowMs();
    platform::setWindowTitle(ReplayTitle(speed, 0, replay.frames));
    while (run.going()) {
        const auto end = run.Step();
        if (end == GameEnd::Quit) {
            result.closed = true;
            break;
        }
        const std::int64_t frame = run.frames();
        // ReadKeys has to stay on the left of the ||: on the right it would be skipped on every
        // 61st frame, and a key pressed then would be lost.
        if (speed.ReadKeys() || frame % kTitleEveryFrames == 0) {
            platform::setWindowTitle(ReplayTitle(speed, frame, replay.frames));
        }
        if (end) break;
        if (speed.framesPerShow() == 0) {
            // No pacer here: frames run without waiting, and a picture is drawn only once 16 ms
            // have passed since the last.
            if (platform::elapsedMs(platform::nowMs(), lastShown) >= kFastestShowMs) {
                run.Show();
                lastShown = platform::nowMs();
            }
        } else if (frame % speed.framesPerShow() == 0) {
            run.Show();
            // The pacer counts pictures, not game frames: at 4x, frame 120 is picture 30, so four
            // game frames share the time of one.
            pacer.Wait(static_cast<int>(frame / speed.framesPerShow()));
        }
    }
    result.frames = run.frames();
    run.Finish();
    // A closed replay was not played to its end, so its verdict keeps its default value and
    // callers must check `closed` first.
    if (!result.closed) result.verdict = run.Judge();
    return result;
}
