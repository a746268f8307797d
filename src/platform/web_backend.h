// The browser: a <canvas> of the page, its keyboard and gamepads, and its clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/changed_rows.h"

namespace platform {

// The physical key of a KeyboardEvent.code, the key's place on the keyboard whatever its
// layout prints on it; none for a key the game does not know.
std::optional<PhysicalKey> physicalKeyOfCode(const char* code);

// Shows the picture in the page's <canvas id="game">, scaled by scaledArea's rule to the size
// of its parent element. Keys come from the page's keyboard events, by physical key, and from
// every gamepad the browser reports; the page tells it when focus goes, and then no key
// counts as held. The page's script owns the animation frames and calls into the game.
class WebBackend final : public Backend {
public:
    bool open() override;
    void close() override;
    // Reads the gamepads for the frame about to run. The page never asks to quit: closing the
    // tab ends everything.
    bool processMessages() override;
    HeldInputs held() const override { return open_ ? held_ : HeldInputs{}; }
    KeySet pressed() const override { return open_ ? pressed_ : KeySet{}; }
    // performance.now() in whole milliseconds from open(), wrapping at 2^32 ms.
    int nowMs() override;
    void present(PictureView picture) override;

    // A keyboard event of the page.
    void setKeyboardKey(PhysicalKey key, bool held);
    // The page lost focus or was hidden: nothing is held until pressed again.
    void releaseKeyboard();
    // The page's first finger on the game moved to, or went down at, `at`; none: it lifted.
    void setFinger(std::optional<FingerPoint> at) { finger_ = at; }
    std::optional<FingerPoint> finger() const override { return open_ ? finger_ : std::nullopt; }
    // Places the picture in an area of width x height device pixels, by scaledArea.
    void layout(int width, int height) const;
    // The next present sends every row, as if the page showed nothing yet.
    void forgetPicture();

private:
    // The keyboard as its events left it.
    KeySet keyboard_;
    // Keys that went down since the last processMessages.
    KeySet pressing_;
    // As the last processMessages found them.
    HeldInputs held_;
    KeySet pressed_;
    std::optional<FingerPoint> finger_;
    double clockStart_ = 0;
    bool open_ = false;
    // The picture last presented, in the page's byte order (R G B A), kept between presents;
    // and the runs of rows that changed in the last.
    std::vector<std::uint32_t> page_;
    std::vector<RowRun> changed_;
};

}  // namespace platform
