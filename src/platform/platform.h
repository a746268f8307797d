// The whole surface the game sees of the machine it runs on: the window or page, keys, the clock.
//
// Game code calls these free functions and nothing else of the platform. Behind them sits the
// backend that RunGame started (a real window, the page or the headless stand-in). What the game
// draws is render's; the platform only shows the finished picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/picture.h"

namespace platform {

// --- Lifetime -----------------------------------------------------------------------------

// Opens the backend and makes it the one the functions below talk to. False when the backend
// cannot open (no display, for example); nothing is left open then.
bool startUp(Backend& backend);
// Closes the backend. Safe to call when nothing is open.
void shutDown();
// Handles pending window events. False when the program is asked to quit.
bool processMessages();
// Shows the picture.
void present(PictureView picture);
// Names the window; a backend without one ignores it.
void setWindowTitle(const std::string& title);
// Where this build runs: "linux", "windows" or "web"; replays record it.
const char* platformName();

// --- Keys and clock -----------------------------------------------------------------------

// Keys are named by the classic PC keyboard scan codes (200 = Up arrow, 44 = Z, ...).
namespace key {
inline constexpr int Escape = 1;
// The digits of the top row, which set a replay's speed.
inline constexpr int Digit1 = 2;
inline constexpr int Digit2 = 3;
inline constexpr int Digit4 = 5;
inline constexpr int Digit8 = 9;
inline constexpr int Digit0 = 11;
inline constexpr int LeftShift = 42;
inline constexpr int Z = 44;
inline constexpr int X = 45;
inline constexpr int C = 46;
inline constexpr int Up = 200;
inline constexpr int Left = 203;
inline constexpr int Right = 205;
inline constexpr int Down = 208;
}  // namespace key

// True while the key with that scan code is held. Unknown codes and a closed platform read
// as not held.
bool isKeyHeld(int keyCode);
// True when the key went down while the last messages were handled (a tap counts, however
// short); for keys that act once per press.
bool wasKeyPressed(int keyCode);

// The first finger on the game while it stays down (others count only once it lifts); none
// when no finger touches it, or the platform has no touch screen.
std::optional<FingerPoint> finger();

// Milliseconds on a clock that starts near 0; it wraps after 2^32 ms like any 32-bit clock.
int nowMs();
// Waits until the clock reads deadlineMs or later, the backend's way, and says when the wait
// ended; 0 at once when nothing is open.
int waitUntil(int deadlineMs);
// now - since on 32-bit integers, wrapping instead of overflowing.
constexpr int elapsedMs(int now, int since) {
    return static_cast<int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
}

}  // namespace platform
