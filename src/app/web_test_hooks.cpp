// What the page's tests and measurements call besides the page's own functions: a key script
// to play, a frame to hold at, frames run at once, and a look at the game. The page never
// calls these.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "app/web_game.h"
#include "replay/input_script.h"
#include "shell/game_actions.h"
#include "shell/game_world.h"
#include "shell/key_source.h"

extern "C" {

// The game just started takes its keys from a key script (vantel-sim's "COUNT KEYS" lines, read
// by the game's own reader) instead of the keyboard; no key after its last frame. The number of
// frames it holds, or -1 (and the keyboard stays) when it cannot be read.
EMSCRIPTEN_KEEPALIVE int vantel_test_keys(const char* script) {
    auto parsed = InputScript::Parse(std::string(script != nullptr ? script : ""));
    auto* keys = std::get_if<InputScript>(&parsed);
    if (keys == nullptr) return -1;
    const auto frames = static_cast<int>(keys->frameCount());
    WebGame::Instance().SetKeys([keys = std::move(*keys)](const GameWorld&, int frame) {
        return keys.KeysAt(frame);
    });
    return frames;
}

// Animation frames run no game frame once `frame` has run; -1 lets them go on.
EMSCRIPTEN_KEEPALIVE void vantel_test_pause_after(int frame) {
    WebGame::Instance().PauseAfter(frame);
}

// Runs `frames` game frames at once, unpaced (up to the pause), and shows the last.
EMSCRIPTEN_KEEPALIVE int vantel_test_run(int frames) {
    WebGame& game = WebGame::Instance();
    int ran = 0;
    while (ran < frames && game.Step()) ++ran;
    if (game.status() == PageStatus::Running) game.Show();
    return static_cast<int>(game.status());
}

// Game frames run so far, the one that ended the game included.
EMSCRIPTEN_KEEPALIVE int vantel_test_frames() {
    return WebGame::Instance().frames();
}

// Draws the current world `iterations` times, each shown when `show` is set; the mean time of
// one, in ms. Each is shown whole, every row sent as if it had changed: the same world drawn
// again would otherwise send nothing.
EMSCRIPTEN_KEEPALIVE double vantel_test_draw_ms(int iterations, int show) {
    WebGame& game = WebGame::Instance();
    if (!gameWorld || !game.running() || iterations <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < iterations; ++i) {
        gameWorld->Draw();
        if (show != 0) {
            game.backend().forgetPicture();
            game.Show();
        }
    }
    return (emscripten_get_now() - start) / iterations;
}

// Runs the next `frames` game frames (each drawn), timing only the present of each: the rows
// that changed since the frame before are sent, as in play. The mean, in ms; -1 when the game
// ended first.
EMSCRIPTEN_KEEPALIVE double vantel_test_present_ms(int frames) {
    WebGame& game = WebGame::Instance();
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        if (!game.Step()) return -1;
        const double start = emscripten_get_now();
        game.Show();
        total += emscripten_get_now() - start;
    }
    return frames > 0 ? total / frames : -1;
}

// The ship's position across the playfield.
EMSCRIPTEN_KEEPALIVE double vantel_test_ship_x() {
    return gameWorld ? static_cast<double>(gameWorld->player->position.x) : 0.0;
}

// The ship's position down the playfield.
EMSCRIPTEN_KEEPALIVE double vantel_test_ship_y() {
    return gameWorld ? static_cast<double>(gameWorld->player->position.y) : 0.0;
}

// The keys of the last frame run, each action at its bit as vantel_actions lists them.
EMSCRIPTEN_KEEPALIVE int vantel_test_last_keys() {
    return KeyBits(WebGame::Instance().lastKeys());
}

// Frames due but given up by the catch-up cap in this game.
EMSCRIPTEN_KEEPALIVE double vantel_test_dropped_frames() {
    return static_cast<double>(WebGame::Instance().droppedFrames());
}

// The number of enemy bullets in play.
EMSCRIPTEN_KEEPALIVE int vantel_test_bullets() {
    return gameWorld ? static_cast<int>(gameWorld->bullets.size()) : 0;
}

}  // extern "C"
