#include "platform/web_backend.h"

#include <emscripten.h>
#include <wasm_simd128.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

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
// Per pad: its buttons held, bit i for button i of the standard gamepad mapping, then the left
// stick's x and y in -32768..32767.
constexpr int kPadInts = 3;

// The standard gamepad mapping's buttons, by their index there, as our pad controls.
struct ButtonMapping {
    int button;
    platform::PadControl control;
};
constexpr ButtonMapping kPadButtons[] = {
    {0, platform::PadControl::South},         {4, platform::PadControl::LeftShoulder},
    {5, platform::PadControl::RightShoulder}, {12, platform::PadControl::DpadUp},
    {13, platform::PadControl::DpadDown},     {14, platform::PadControl::DpadLeft},
    {15, platform::PadControl::DpadRight},
};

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
        const axis = (i) => {
            const v = i < pad.axes.length ? pad.axes[i] : 0;
            return Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
        };
        let buttons = 0;
        for (let i = 0; i < Math.min(pad.buttons.length, 31); ++i) {
            if (pad.buttons[i].pressed) buttons |= 1 << i;
        }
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

std::optional<PhysicalKey> physicalKeyOfCode(const char* code) {
    // KeyboardEvent.code names a key by its place, as PhysicalKey does.
    struct Mapping {
        const char* code;
        PhysicalKey key;
    };
    static constexpr Mapping kKeys[] = {
        {"ArrowUp", PhysicalKey::ArrowUp},     {"ArrowRight", PhysicalKey::ArrowRight},
        {"ArrowDown", PhysicalKey::ArrowDown}, {"ArrowLeft", PhysicalKey::ArrowLeft},
        {"KeyZ", PhysicalKey::KeyZ},           {"KeyX", PhysicalKey::KeyX},
        {"KeyC", PhysicalKey::KeyC},           {"ShiftLeft", PhysicalKey::ShiftLeft},
        {"Escape", PhysicalKey::Escape},       {"Digit0", PhysicalKey::Digit0},
        {"Digit1", PhysicalKey::Digit1},       {"Digit2", PhysicalKey::Digit2},
        {"Digit3", PhysicalKey::Digit3},       {"Digit4", PhysicalKey::Digit4},
        {"Digit5", PhysicalKey::Digit5},       {"Digit6", PhysicalKey::Digit6},
        {"Digit7", PhysicalKey::Digit7},       {"Digit8", PhysicalKey::Digit8},
        {"Digit9", PhysicalKey::Digit9},
    };
    static_assert(std::size(kKeys) == KeySet::kSize, "every physical key has its code");
    if (code == nullptr) return std::nullopt;
    for (const Mapping& m : kKeys) {
        if (std::strcmp(code, m.code) == 0) return m.key;
    }
    return std::nullopt;
}

bool WebBackend::open() {
    open_ = true;
    keyboard_ = KeySet{};
    held_ = HeldInputs{};
    clockStart_ = emscripten_get_now();
    return true;
}

void WebBackend::close() {
    open_ = false;
    keyboard_ = KeySet{};
    held_ = HeldInputs{};
}

bool WebBackend::processMessages() {
    pressed_ = pressing_;
    pressing_ = KeySet{};
    int reading[kMaxPads * kPadInts] = {};
    const int count = vantel_read_pads(reading, kMaxPads);
    held_ = HeldInputs{keyboard_, PadSet{}};
    for (int i = 0; i < count; ++i) {
        const int* r = reading + i * kPadInts;
        PadReading pad;
        for (const ButtonMapping& m : kPadButtons) {
            if ((r[0] >> m.button) & 1) pad.buttons.add(m.control);
        }
        pad.stickX = r[1];
        pad.stickY = r[2];
        held_.pad |= padControls(pad);
    }
    return true;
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

void WebBackend::setKeyboardKey(PhysicalKey key, bool held) {
    if (held && !keyboard_.contains(key)) pressing_.add(key);
    if (held) {
        keyboard_.add(key);
    } else {
        keyboard_.remove(key);
    }
}

void WebBackend::releaseKeyboard() {
    keyboard_ = KeySet{};
}

void WebBackend::layout(int width, int height) const {
    const ScaledArea area = scaledArea(width, height);
    vantel_place_picture(area.x, area.y, area.w, area.h);
}

}  // namespace platform
