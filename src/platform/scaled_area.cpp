#include "platform/scaled_area.h"

#include <algorithm>
#include <cstdint>

#include "platform/picture.h"

namespace platform {

ScaledArea scaledArea(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    constexpr std::int64_t kW = kPictureWidth, kH = kPictureHeight;
    const std::int64_t w = width, h = height;
    // The largest 4:3 area that fits: the scale is w / kW or h / kH, whichever is smaller.
    std::int64_t fitW = w, fitH = w * kH / kW;
    if (w * kH > h * kW) {
        fitH = h;
        fitW = h * kW / kH;
    }
    // The largest whole-number scale that fits, if it fills 7/8 of the fitted width.
    const std::int64_t whole = std::min(w / kW, h / kH);
    if (whole >= 1 && whole * kW * 8 >= fitW * 7) {
        fitW = whole * kW;
        fitH = whole * kH;
    }
    ScaledArea area;
    area.w = static_cast<int>(fitW);
    area.h = static_cast<int>(fitH);
    area.x = (width - area.w) / 2;
    area.y = (height - area.h) / 2;
    return area;
}

int windowScale(int width, int height) {
    return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

}  // namespace platform
