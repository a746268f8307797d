#include "platform/web_backend.h"

#include <emscripten.h>
#include <wasm_simd128.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/changed_rows.h"
#include "platform/pad_reading.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/scaled_area.h"

namespace {

// Brings `page` (rows of platform::kPictureWidth pixels in the page's byte order) up to date with
// `picture` and lists the runs of rows that changed. 0xAARRGGBB, which little-endian memory holds
// as B G R A, becomes R G B A: the red and blue bytes swap places, four pixels at a time. One
// pass compares, converts and stores, so an unchanged row costs no more than a changed one.
void toPageOrder(const platform::Pixel* picture, std::uint32_t* page,
                 std::vector<platform::RowRun>& changed) {
    static_assert(platform::kPictureWidth % 4 == 0, "rows are converted four pixels at a time");
    changed.clear();
    for (int y = 0; y < platform::kPictureHeight; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * platform::kPictureWidth;
        v128_t difference = wasm_i32x4_splat(0);
        for (std::size_t i = first; i < first + platform::kPictureWidth; i += 4) {
            const v128_t pixels = wasm_v128_load(picture + i);
            const v128_t ordered = wasm_i8x16_shuffle(pixels, pixels, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9,
                                                      8, 11, 14, 13, 12, 15);
            difference = wasm_v128_or(difference, wasm_v128_xor(ordered, wasm_v128_load(page + i)));
            wasm_v128_store(page + i, ordered);
        }
        if (wasm_v128_any_true(difference)) addChangedRow(changed, y);
    }
}

// The most gamepads the page reports at once; browsers offer four.
constexpr int kMaxPads = 4;
// Per pad: buttons as bits (0 south, 1 left shoulder, 2 right shoulder, 3 up, 4 down, 5 left,
// 6 right), then the left stick's x and y in -32768..32767.
constexpr int kPadInts = 3;

}  // namespace

// clang-format off
// The ImageData over the picture's bytes is made once, and again only when the module's
// memory grows (which moves its buffer) or the picture moves. Rows top to top + rows - 1 are
// sent to the page's canvas; the others it already shows.
EM_JS(void, vantel_show_picture, (const std::uint8_t* rgba, int width, int height, int top, int rows), {
    const canvas = document.getElementById("game");
    if (!canvas) return;
    if (!canvas.vantelContext) canvas.vantelContext = canvas.getContext("2d", {alpha: false});
    let image = canvas.vantelImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || canvas.vantelImageAt !== rgba) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        image = canvas.vantelImage = new ImageData(bytes, width, height);
        canvas.vantelImageAt = rgba;
    }
    canvas.vantelContext.putImageData(image, 0, 0, 0, top, width, rows);
});

EM_JS(void, vantel_place_picture, (int x, int y, int w, int h), {
    const canvas = document.getElementById("game");
    if (!canvas) return;
    const ratio = window.devicePixelRatio || 1;
    canvas.style.left = (x / ratio) + "px";
    canvas.style.top = (y / ratio) + "px";
    canvas.style.width = (w / ratio) + "px";
    canvas.style.height = (h / ratio) + "px";
});

// Fills `out` with kPadInts ints per connected pad, in the standard gamepad layout; returns how
// many pads it wrote.
EM_JS(int, vantel_read_pads, (int* out, int most), {
    // Browsers offer gamepads only to secure pages (https, or this machine).
    let pads = [];
    try {
        pads = navigator.getGamepads ? navigator.getGamepads() : [];
    } catch (e) {
        return 0;
    }
    let count = 0;
    for (const pad of pads) {
        if (!pad || !pad.connected || count >= most) continue;
        const pressed = (i) => i < pad.buttons.length && pad.buttons[i].pressed;
        const axis = (i) => {
            const v = i < pad.axes.length ? pad.axes[i] : 0;
            return Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
        };
        const buttons = (pressed(0) ? 1 : 0) | (pressed(4) ? 2 : 0) | (pressed(5) ? 4 : 0) |
                        (pressed(12) ? 8 : 0) | (pressed(13) ? 16 : 0) | (pressed(14) ? 32 : 0) |
                        (pressed(15) ? 64 : 0);
        const at = (out >> 2) + count * 3;
        HEAP32[at] = buttons;
        HEAP32[at + 1] = axis(0);
        HEAP32[at + 2] = axis(1);
        ++count;
    }
    return count;
});
// clang-format on

namespace platform {

int scanCodeForKeyName(const char* code) {
    struct Mapping {
        const char* name;
        int code;
    };
    static constexpr Mapping kTable[] = {
        {"Escape", key::Escape},  {"ShiftLeft", key::LeftShift},
        {"KeyZ", key::Z},         {"KeyX", key::X},
        {"KeyC", key::C},         {"ArrowUp", key::Up},
        {"ArrowLeft", key::Left}, {"ArrowRight", key::Right},
        {"ArrowDown", key::Down}, {"Digit1", key::Digit1},
        {"Digit2", key::Digit2},  {"Digit4", key::Digit4},
        {"Digit8", key::Digit8},  {"Digit0", key::Digit0},
    };
    if (code == nullptr) return 0;
    for (const Mapping& m : kTable) {
        if (std::strcmp(code, m.name) == 0) return m.code;
    }
    return 0;
}

bool WebBackend::open() {
    open_ = true;
    keyboard_.reset();
    pads_.reset();
    clockStart_ = emscripten_get_now();
    return true;
}

void WebBackend::close() {
    open_ = false;
    keyboard_.reset();
    pads_.reset();
}

bool WebBackend::processMessages() {
    pressed_ = pressing_;
    pressing_.reset();
    int reading[kMaxPads * kPadInts] = {};
    const int count = vantel_read_pads(reading, kMaxPads);
    pads_.reset();
    for (int i = 0; i < count; ++i) {
        const int* r = reading + i * kPadInts;
        PadReading pad;
        pad.south = (r[0] & 1) != 0;
        pad.leftShoulder = (r[0] & 2) != 0;
        pad.rightShoulder = (r[0] & 4) != 0;
        pad.dpadUp = (r[0] & 8) != 0;
        pad.dpadDown = (r[0] & 16) != 0;
        pad.dpadLeft = (r[0] & 32) != 0;
        pad.dpadRight = (r[0] & 64) != 0;
        pad.stickX = r[1];
        pad.stickY = r[2];
        for (const int code : {key::Up, key::Down, key::Left, key::Right, key::Z, key::LeftShift}) {
            if (padHoldsKey(pad, code)) pads_.set(static_cast<std::size_t>(code));
        }
    }
    return true;
}

bool WebBackend::wasKeyPressed(int keyCode) const {
    return open_ && keyCode >= 0 && keyCode < static_cast<int>(pressed_.size()) &&
           pressed_.test(static_cast<std::size_t>(keyCode));
}

bool WebBackend::isKeyHeld(int keyCode) const {
    if (!open_ || keyCode < 0 || keyCode >= static_cast<int>(keyboard_.size())) return false;
    const auto bit = static_cast<std::size_t>(keyCode);
    return keyboard_.test(bit) || pads_.test(bit);
}

int WebBackend::nowMs() {
    const double elapsed = std::floor(emscripten_get_now() - clockStart_);
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(elapsed)));
}

void WebBackend::present(PictureView picture) {
    constexpr std::size_t kPixels = std::size_t{kPictureWidth} * kPictureHeight;
    // No picture the game draws has a clear pixel, so a clear page differs from each in every row.
    if (page_.size() != kPixels) page_.assign(kPixels, 0);
    toPageOrder(picture.data(), page_.data(), changed_);
    if (changed_.empty()) return;
    // Only the rows that changed since the last present are sent.
    const int top = changed_.front().first;
    const int bottom = changed_.back().first + changed_.back().count;
    vantel_show_picture(reinterpret_cast<const std::uint8_t*>(page_.data()), kPictureWidth,
                        kPictureHeight, top, bottom - top);
}

void WebBackend::forgetPicture() {
    std::fill(page_.begin(), page_.end(), 0);
}

void WebBackend::setKeyboardKey(int keyCode, bool held) {
    if (keyCode <= 0 || keyCode >= static_cast<int>(keyboard_.size())) return;
    const auto bit = static_cast<std::size_t>(keyCode);
    if (held && !keyboard_.test(bit)) pressing_.set(bit);
    keyboard_.set(bit, held);
}

void WebBackend::releaseKeyboard() {
    keyboard_.reset();
}

void WebBackend::layout(int width, int height) const {
    const ScaledArea area = scaledArea(width, height);
    vantel_place_picture(area.x, area.y, area.w, area.h);
}

}  // namespace platform
