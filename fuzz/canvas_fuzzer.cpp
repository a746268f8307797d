// Arbitrary sequences of drawing calls with arbitrary arguments: the canvas never writes
// outside its buffer (AddressSanitizer sees that), never touches a pixel outside the area the
// call may draw on, and keeps every pixel opaque.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/canvas.h"
#include "render/sprite.h"

namespace {

using render::Canvas;
using render::Colour;

// Canvas pixels a call may change: x0 <= x < x1, y0 <= y < y1 (possibly empty).
struct Area {
    // Sixty-four bits hold sums such as cx + r + 1 that an int cannot. The default is empty,
    // meaning that the call may change no pixel.
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Mostly coordinates near the canvas, sometimes anything an int can hold.
int AnyInt(FuzzedDataProvider& in) {
    // Values 2 and 3 share the last range, so it is picked twice as often as either of the others;
    // it reaches 70 pixels beyond a 640-pixel width on each side.
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeIntegral<int>();
        case 1:
            return in.ConsumeIntegralInRange(-2000, 2000);
        default:
            return in.ConsumeIntegralInRange(-70, 710);
    }
}

// The same for floats, with NaN, infinities and subnormals among the raw bit patterns.
float AnyFloat(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
        case 1:
            return in.ConsumeFloatingPointInRange(-3000.0f, 3000.0f);
        default:
            // Halves land exactly on the rounding boundary that whole-pixel placement has to
            // decide.
            return static_cast<float>(in.ConsumeIntegralInRange(-70, 710)) * 0.5f;
    }
}

double AnyDouble(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
        case 1:
            return in.ConsumeFloatingPointInRange(-6.0, 6.0);
        default:
            // Quarter steps from -2 to 2 include exact 0, 1 and -1, which random bits would seldom
            // hit.
            return in.ConsumeIntegralInRange(-8, 8) * 0.25;
    }
}

render::Sprite MakeSprite(FuzzedDataProvider& in) {
    render::Image image;
    image.width = in.ConsumeIntegralInRange(1, 48);
    image.height = in.ConsumeIntegralInRange(1, 48);
    const auto count = static_cast<std::size_t>(image.width) * image.height;
    const Colour fill = in.ConsumeIntegral<Colour>();
    image.pixels.assign(count, fill);
    for (Colour& p : image.pixels) {
        // When the input runs out, the remaining pixels keep the fill.
        if (in.remaining_bytes() == 0) break;
        p = in.ConsumeBool() ? fill : in.ConsumeIntegral<Colour>();
    }
    return render::Sprite(std::move(image));
}

// Pixels of `after` outside `area` must equal those of `before`.
void CheckOnlyAreaChanged(const Colour* before, const Colour* after, const Area& area) {
    const auto clampX = [](std::int64_t v) {
        return std::clamp<std::int64_t>(v, 0, Canvas::kWidth);
    };
    const auto clampY = [](std::int64_t v) {
        return std::clamp<std::int64_t>(v, 0, Canvas::kHeight);
    };
    // Clamping keeps the comparisons inside the buffers: x from -50 to 20 becomes 0 to 20, and -50
    // to -10 becomes 0 to 0, which is empty.
    const std::int64_t x0 = clampX(area.x0), x1 = clampX(area.x1);
    const std::int64_t y0 = clampY(area.y0), y1 = clampY(area.y1);
    const bool empty = x0 >= x1 || y0 >= y1;
    for (int y = 0; y < Canvas::kHeight; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * Canvas::kWidth;
        const Colour* b = before + row;
        const Colour* a = after + row;
        if (empty || y < y0 || y >= y1) {
            if (std::memcmp(a, b, Canvas::kWidth * sizeof(Colour)) != 0) std::abort();
            continue;
        }
        // Within the area's rows only the two sides are compared: for x from 10 to 20, the first
        // 10 pixels and those from 20 on.
        if (std::memcmp(a, b, static_cast<std::size_t>(x0) * sizeof(Colour)) != 0 ||
            std::memcmp(a + x1, b + x1,
                        static_cast<std::size_t>(Canvas::kWidth - x1) * sizeof(Colour)) != 0) {
            std::abort();
        }
    }
}

// The box a centred, scaled, turned image can cover, with a pixel to spare.
Area TransformedArea(float cx, float cy, double scale, const render::Sprite& sprite) {
    // A broken sprite, or a position or scale that is not finite, gets the empty area, so such a
    // call must leave the canvas as it was.
    if (!sprite.valid() || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(scale)) {
        return {};
    }
    // Half the diagonal bounds the image at every angle: a 3 by 4 sprite at scale 2 reaches 5,
    // plus 2 for the margin, so 7 pixels from the centre. The absolute value covers negative
    // scales.
    const double reach = std::hypot(sprite.width(), sprite.height()) * 0.5 * std::fabs(scale) + 2.0;
    constexpr double kFar = 1e9;  // beyond this the area covers the canvas anyway
    // Clamping comes before the cast, since converting a double too large for the integer type is
    // undefined.
    auto bound = [&](double v) { return static_cast<std::int64_t>(std::clamp(v, -kFar, kFar)); };
    return {bound(std::floor(cx - reach)), bound(std::floor(cy - reach)),
            bound(std::ceil(cx + reach)), bound(std::ceil(cy + reach))};
}

}  // namespace

// Runs up to 16 calls from one input, checking after each that only its area changed, and at the
// end that every pixel is opaque. An abort reports a broken rule to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static Canvas canvas;
    static std::vector<Colour> before(static_cast<std::size_t>(Canvas::kWidth) * Canvas::kHeight);
    // The canvas outlives one input, so its draw state and pixels are reset; otherwise a result
    // could depend on earlier inputs.
    canvas.resetDrawState();
    canvas.clear();

    // A sprite from the input, a small opaque one, and a broken one that must draw nothing.
    const render::Sprite sprites[] = {
        MakeSprite(in),
        render::Sprite(render::Image{5, 3, std::vector<Colour>(15, 0xFF20A040u)}),
        render::Sprite(render::Image{4, 4, std::vector<Colour>(7, 0xFFFFFFFFu)}),
    };

    for (int step = 0; step < 16 && in.remaining_bytes() > 0; ++step) {
        std::memcpy(before.data(), canvas.data(), before.size() * sizeof(Colour));
        Area area;
        const Colour colour = in.ConsumeIntegral<Colour>();
        const render::Sprite& sprite = sprites[in.ConsumeIntegralInRange(0, 2)];
        switch (in.ConsumeIntegralInRange(0, 8)) {
            case 0:
                canvas.clear();
                area = {0, 0, Canvas::kWidth, Canvas::kHeight};
                break;
            case 1:
                // Setting brightness or blend draws nothing, so the area stays empty and the whole
                // canvas is compared.
                canvas.setBrightness(AnyInt(in), AnyInt(in), AnyInt(in));
                break;
            case 2:
                canvas.setBlend(
                    in.ConsumeBool() ? render::BlendMode::InverseSource : render::BlendMode::None,
                    AnyInt(in));
                break;
            case 3: {
                const int x1 = AnyInt(in), y1 = AnyInt(in), x2 = AnyInt(in), y2 = AnyInt(in);
                canvas.fillBox(x1, y1, x2, y2, colour);
                area = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
                break;
            }
            case 4:
            case 5: {
                const int cx = AnyInt(in), cy = AnyInt(in), r = AnyInt(in);
                if (in.ConsumeBool()) {
                    canvas.fillCircle(cx, cy, r, colour);
                } else {
                    canvas.drawCircleOutline(cx, cy, r, colour);
                }
                // The disc spans cx - r to cx + r inclusive, hence the + 1; widening to 64 bits
                // first keeps the sum from overflowing. A negative radius leaves the area empty.
                if (r >= 0) {
                    area = {std::int64_t{cx} - r, std::int64_t{cy} - r, std::int64_t{cx} + r + 1,
                            std::int64_t{cy} + r + 1};
                }
                break;
            }
            case 6: {
                const int x = AnyInt(in), y = AnyInt(in);
                canvas.drawImage(x, y, sprite);
                if (sprite.valid()) {
                    area = {x, y, std::int64_t{x} + sprite.width(),
                            std::int64_t{y} + sprite.height()};
                }
                break;
            }
            case 7: {
                const float x = AnyFloat(in), y = AnyFloat(in);
                canvas.drawImage(x, y, sprite);
                // A coordinate that is not finite, or is 1e9 or more in size, leaves the area
                // empty.
                if (sprite.valid() && std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e9f &&
                    std::fabs(y) < 1e9f) {
                    // Halves round up: 2.5 gives 3 and -2.5 gives -2.
                    const auto rx = static_cast<std::int64_t>(std::floor(double{x} + 0.5));
                    const auto ry = static_cast<std::int64_t>(std::floor(double{y} + 0.5));
                    area = {rx, ry, rx + sprite.width(), ry + sprite.height()};
                }
                break;
            }
            default: {
                const float cx = AnyFloat(in), cy = AnyFloat(in);
                const double scale = AnyDouble(in), angle = AnyDouble(in);
                canvas.drawImageTransformed(cx, cy, scale, angle, sprite, in.ConsumeBool());
                // With an angle that is not finite the call must draw nothing.
                if (std::isfinite(angle)) area = TransformedArea(cx, cy, scale, sprite);
                break;
            }
        }
        CheckOnlyAreaChanged(before.data(), canvas.data(), area);
    }
    const Colour* pixels = canvas.data();
    // The snapshot has one entry per canvas pixel, so its size serves as the count; alpha is the
    // top byte.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if ((pixels[i] >> 24) != 0xFFu) std::abort();
    }
    return 0;
}
