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

// What the keyboard and the game controllers hold, as the last messages left them (nothing
// while no backend is open); the game makes its actions of it.
HeldInputs heldInputs();
// The keys that went down while the last messages were handled (a tap counts, however short);
// for keys that act once per press.
KeySet pressedKeys();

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
