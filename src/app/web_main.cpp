// Vantel in the browser: the page's script calls these functions; the game's frames are the
// desktop's, stepped from the page's animation frames by the same GameRun.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/game_parts.h"
#include "platform/platform.h"
#include "platform/web_backend.h"
#include "shell/frame_schedule.h"
#include "shell/game_world.h"
#include "shell/key_source.h"
#include "shell/run_game.h"

namespace {

// What vantel_frame tells the page.
enum PageStatus : int {
    kNotStarted = -1,
    kRunning = 0,
    kLost = 1,
    kWon = 2,
};

struct WebGame {
    platform::WebBackend backend;
    GameRun run;
    std::optional<FrameSchedule> schedule;
    int status = kNotStarted;
    // Test hooks: keys by frame instead of the keyboard, and a frame to stop after.
    bool scripted = false;
    std::vector<KeyState> scriptedKeys;
    int pauseAfter = -1;
};

WebGame& game() {
    static WebGame* const instance = new WebGame();
    return *instance;
}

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

// Steps one frame; false when it ended the game.
bool stepFrame(WebGame& g) {
    if (const auto end = g.run.Step()) {
        g.status = statusFor(*end);
        return false;
    }
    return true;
}

// The keyboard and gamepads, or the keys a test scripted for this game.
KeySource keysFor(WebGame& g) {
    return [&g](const GameWorld& world, int frame) {
        if (!g.scripted) return PlatformKeys(world, frame);
        const auto index = static_cast<std::size_t>(frame - 1);
        return index < g.scriptedKeys.size() ? g.scriptedKeys[index] : KeyState{};
    };
}

bool paused(const WebGame& g) {
    return g.pauseAfter >= 0 && g.run.outcome().frames >= g.pauseAfter;
}

}  // namespace

extern "C" {

// Starts a fresh game, as loading the page does: seed 0 takes one from the browser's random
// source. 0 when it runs.
EMSCRIPTEN_KEEPALIVE int vantel_start(std::uint32_t seed) {
    WebGame& g = game();
    if (seed == 0) seed = NewGameSeed();
    g.scripted = false;
    g.scriptedKeys.clear();
    g.pauseAfter = -1;
    if (!g.run.Start(g.backend, MakeGameParts(seed), keysFor(g))) {
        g.status = kNotStarted;
        return -1;
    }
    g.schedule.emplace(platform::nowMs());
    g.status = kRunning;
    return 0;
}

// One animation frame: runs the game frames that are due (0, 1 or 2) and shows the last.
// Returns kRunning, or how the game ended.
EMSCRIPTEN_KEEPALIVE int vantel_frame() {
    WebGame& g = game();
    if (g.status != kRunning) return g.status;
    const int due = g.schedule->Due(platform::nowMs());
    int ran = 0;
    while (ran < due && !paused(g)) {
        if (!stepFrame(g)) return g.status;
        ++ran;
    }
    if (ran > 0) g.run.Show();
    return g.status;
}

// A key of the page's keyboard went down or up; `code` is KeyboardEvent.code. 1 when it is
// one of the game's keys (the page then keeps it from scrolling).
EMSCRIPTEN_KEEPALIVE int vantel_key(const char* code, int down) {
    const int keyCode = platform::scanCodeForKeyName(code);
    if (keyCode == 0) return 0;
    game().backend.setKeyboardKey(keyCode, down != 0);
    return 1;
}

// The page lost focus or was hidden.
EMSCRIPTEN_KEEPALIVE void vantel_release_keys() {
    game().backend.releaseKeyboard();
}

// The picture's area is width x height device pixels.
EMSCRIPTEN_KEEPALIVE void vantel_layout(int width, int height) {
    game().backend.layout(width, height);
}

// --- For the page's tests -----------------------------------------------------------------

// Frames 1 to count of the game just started take their keys from `masks` (bit i is KeyState
// field i: Up, Right, Down, Left, Z, X, C, Shift, Escape) instead of the keyboard; no key
// after them.
EMSCRIPTEN_KEEPALIVE void vantel_test_keys(const std::uint16_t* masks, int count) {
    WebGame& g = game();
    g.scriptedKeys.assign(static_cast<std::size_t>(count > 0 ? count : 0), KeyState{});
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < kKeyCount; ++k) {
            g.scriptedKeys[static_cast<std::size_t>(i)].*keyFields[k] = ((masks[i] >> k) & 1) != 0;
        }
    }
    g.scripted = true;
}

// Animation frames run no game frame once `frame` has run; -1 lets them go on.
EMSCRIPTEN_KEEPALIVE void vantel_test_pause_after(int frame) {
    game().pauseAfter = frame;
}

// Runs `frames` game frames at once, unpaced (up to the pause), and shows the last.
EMSCRIPTEN_KEEPALIVE int vantel_test_run(int frames) {
    WebGame& g = game();
    for (int i = 0; i < frames && g.status == kRunning && !paused(g); ++i) {
        if (!stepFrame(g)) return g.status;
    }
    if (g.status == kRunning) g.run.Show();
    return g.status;
}

// Game frames run so far, the one that ended the game included.
EMSCRIPTEN_KEEPALIVE int vantel_test_frames() {
    return game().run.outcome().frames;
}

// Draws the current world `iterations` times, each shown when `show` is set; the mean time of
// one, in ms.
EMSCRIPTEN_KEEPALIVE double vantel_test_draw_ms(int iterations, int show) {
    WebGame& g = game();
    if (!gameWorld || !g.run.running() || iterations <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < iterations; ++i) {
        gameWorld->Draw();
        if (show != 0) g.run.Show();
    }
    return (emscripten_get_now() - start) / iterations;
}

// The ship's position across the playfield.
EMSCRIPTEN_KEEPALIVE double vantel_test_ship_x() {
    return gameWorld ? static_cast<double>(gameWorld->player->position.x) : 0.0;
}

// The number of enemy bullets in play.
EMSCRIPTEN_KEEPALIVE int vantel_test_bullets() {
    return gameWorld ? static_cast<int>(gameWorld->bullets.size()) : 0;
}

}  // extern "C"

int main() {
    // The page's script starts the game once the module is ready; returning keeps it loaded.
    return 0;
}
