// Vantel in the browser: the page's script calls these functions; the game's frames are the
// desktop's, stepped from the page's animation frames by the same GameRun.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_parts.h"
#include "app/web_game.h"
#include "platform/web_backend.h"
#include "shell/game_actions.h"

namespace {

// A JSON string of plain text.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// Labels as a JSON array.
std::string JsonList(const std::vector<std::string_view>& labels) {
    std::string list;
    for (const std::string_view label : labels) list += (list.empty() ? "" : ",") + Quoted(label);
    return "[" + list + "]";
}

}  // namespace

extern "C" {

// Starts a fresh game, as loading the page does: seed 0 takes one from the browser's random
// source. 0 when it runs.
EMSCRIPTEN_KEEPALIVE int vantel_start(std::uint32_t seed) {
    if (seed == 0) seed = NewGameSeed();
    return WebGame::Instance().Start(seed) ? 0 : -1;
}

// One animation frame: runs the game frames that are due (0, 1 or 2) and shows the last.
// Returns PageStatus::Running (0), or how the game ended.
EMSCRIPTEN_KEEPALIVE int vantel_frame() {
    return static_cast<int>(WebGame::Instance().AnimationFrame());
}

// A key of the page's keyboard went down or up; `code` is KeyboardEvent.code. 1 when it is
// one of the game's keys (the page then keeps it from scrolling).
EMSCRIPTEN_KEEPALIVE int vantel_key(const char* code, int down) {
    const std::optional<platform::PhysicalKey> key = platform::physicalKeyOfCode(code);
    if (!key) return 0;
    WebGame::Instance().backend().setKeyboardKey(*key, down != 0);
    return 1;
}

// The game's actions as JSON, in the table's order: [{"bit": 0, "name": "Up", "keys": ["Up
// arrow"], "pad": ["D-pad up", "left stick up"], "help": "steer up"}, ...]. The page lists
// its controls from it, and its tests read key scripts by these names.
EMSCRIPTEN_KEEPALIVE const char* vantel_actions() {
    static const std::string json = [] {
        std::string rows;
        for (const GameAction& action : kGameActions) {
            rows += (rows.empty() ? "" : ",") + ("{\"bit\":" + std::to_string(action.bit)) +
                    ",\"name\":" + Quoted(action.name) +
                    ",\"keys\":" + JsonList(platform::labelList(action.keys)) +
                    ",\"pad\":" + JsonList(platform::labelList(action.pad)) +
                    ",\"help\":" + Quoted(action.help) + "}";
        }
        return "[" + rows + "]";
    }();
    return json.c_str();
}

// The replay of the last game that ended (won, lost, or closed by watching a replay): its size
// in bytes (0 before one has) and where its bytes are.
EMSCRIPTEN_KEEPALIVE int vantel_replay_size() {
    return static_cast<int>(WebGame::Instance().lastReplay().size());
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vantel_replay_data() {
    return WebGame::Instance().lastReplay().data();
}

// Plays the replay of `size` bytes at `data` (copied); 0 when it plays, 1 when it plays and
// the game it cut short is the last replay now, -1 when it is not a replay this game plays
// (vantel_message says why).
EMSCRIPTEN_KEEPALIVE int vantel_watch(const std::uint8_t* data, int size) {
    const std::vector<std::uint8_t> bytes(data, data + (size > 0 ? size : 0));
    return static_cast<int>(WebGame::Instance().Watch(bytes));
}

// Why a file could not be watched, or how the replay watched went.
EMSCRIPTEN_KEEPALIVE const char* vantel_message() {
    return WebGame::Instance().message().c_str();
}

// While a replay plays, its speed and frame; "" otherwise.
EMSCRIPTEN_KEEPALIVE const char* vantel_watch_title() {
    return WebGame::Instance().WatchTitle().c_str();
}

// The game just started waits, its first picture shown still, until vantel_play.
EMSCRIPTEN_KEEPALIVE void vantel_wait_for_player() {
    WebGame::Instance().WaitForPlayer();
}

// 1 while the game waits for its player, else 0.
EMSCRIPTEN_KEEPALIVE int vantel_waiting() {
    return WebGame::Instance().waitingForPlayer() ? 1 : 0;
}

// The player pressed a key, clicked, touched or pressed a gamepad button: the game waiting for
// them begins.
EMSCRIPTEN_KEEPALIVE void vantel_play() {
    WebGame::Instance().PlayerArrived();
}

// The page's first finger on the game: down (1) at x, y in the picture's pixels, or moved
// there, as the page's touch number `touch` (one more for each finger put down); or lifted (0).
EMSCRIPTEN_KEEPALIVE void vantel_finger(int down, double x, double y, int touch) {
    auto& backend = WebGame::Instance().backend();
    if (down == 0) {
        backend.setFinger(std::nullopt);
        return;
    }
    backend.setFinger(platform::FingerPoint{static_cast<float>(x), static_cast<float>(y), touch});
}

// The page's canvas may have lost what it showed (a browser may drop a hidden page's): the
// whole picture is sent again.
EMSCRIPTEN_KEEPALIVE void vantel_repaint() {
    WebGame& game = WebGame::Instance();
    game.backend().forgetPicture();
    game.Show();
}

// The page lost focus or was hidden.
EMSCRIPTEN_KEEPALIVE void vantel_release_keys() {
    WebGame::Instance().backend().releaseKeyboard();
}

// The picture's area is width x height device pixels.
EMSCRIPTEN_KEEPALIVE void vantel_layout(int width, int height) {
    WebGame::Instance().backend().layout(width, height);
}

}  // extern "C"

int main() {
    // The page's script starts the game once the module is ready; returning keeps it loaded.
    return 0;
}
