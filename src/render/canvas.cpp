#include "render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "math/exact_math.h"
#include "render/circle_rows.h"
#include "render/fixed_circles.h"
#include "render/sprite.h"

namespace render {

namespace {

constexpr Colour kOpaque = 0xFF000000u;

int clampLevel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// src over dst with coverage a (0..255), channel by channel: (s * a + d * (255 - a)) / 255.
Colour mix(Colour src, Colour dst, unsigned a) {
    const unsigned na = 255u - a;
    const unsigned r = (((src >> 16) & 0xFFu) * a + ((dst >> 16) & 0xFFu) * na) / 255u;
    const unsigned g = (((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * na) / 255u;
    const unsigned b = ((src & 0xFFu) * a + (dst & 0xFFu) * na) / 255u;
    return kOpaque | (r << 16) | (g << 8) | b;
}

// Writes n copies of colour from p on. On x86-64 long runs go through the string store, which
// fills the canvas faster than std::fill's vector loop: it saves 7 to 10 % of BM_DrawPeakFrame.
void fillPixels(Colour* p, std::size_t n, Colour colour) {
#if defined(__x86_64__) && defined(__GNUC__)
    // Runs this long and longer are worth the string store's start-up.
    constexpr std::size_t kStringStoreMin = 256;
    if (n >= kStringStoreMin) {
        asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(colour) : "memory");
        return;
    }
#endif
    std::fill_n(p, n, colour);
}

}  // namespace

Canvas::Canvas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, kOpaque) {
    rebuildTables();
}

void Canvas::clear() {
    fillPixels(pixels_.data(), pixels_.size(), kOpaque);
}

void Canvas::resetDrawState() {
    levelR_ = levelG_ = levelB_ = 255;
    mode_ = BlendMode::None;
    parameter_ = 255;
    rebuildTables();
}

void Canvas::setBrightness(int r, int g, int b) {
    levelR_ = clampLevel(r);
    levelG_ = clampLevel(g);
    levelB_ = clampLevel(b);
    rebuildTables();
}

void Canvas::setBlend(BlendMode mode, int parameter) {
    mode_ = mode;
    parameter_ = clampLevel(parameter);
    rebuildTables();
}

void Canvas::rebuildTables() {
    const bool inverse = mode_ == BlendMode::InverseSource;
    const unsigned opacity = inverse ? static_cast<unsigned>(parameter_) : 255u;
    for (unsigned v = 0; v < 256; ++v) {
        const unsigned s = inverse ? 255u - v : v;
        red_[v] = static_cast<std::uint8_t>(s * static_cast<unsigned>(levelR_) / 255u);
        green_[v] = static_cast<std::uint8_t>(s * static_cast<unsigned>(levelG_) / 255u);
        blue_[v] = static_cast<std::uint8_t>(s * static_cast<unsigned>(levelB_) / 255u);
        alpha_[v] = static_cast<std::uint8_t>(v * opacity / 255u);
    }
    identity_ = !inverse && levelR_ == 255 && levelG_ == 255 && levelB_ == 255;
}

Colour Canvas::shade(Colour source) const {
    return kOpaque | (static_cast<Colour>(red_[(source >> 16) & 0xFFu]) << 16) |
           (static_cast<Colour>(green_[(source >> 8) & 0xFFu]) << 8) |
           static_cast<Colour>(blue_[source & 0xFFu]);
}

Canvas::Ink Canvas::inkFor(Colour colour) const {
    // What the tables would give at full brightness without blending, without reading them.
    if (identity_) return {kOpaque | colour, 255u};
    return {shade(colour), alpha_[255]};
}

void Canvas::fillSpan(int y, std::int64_t x0, std::int64_t x1, Ink ink) {
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, kWidth);
    if (x0 >= x1 || ink.alpha == 0) return;
    Colour* row = pixels_.data() + static_cast<std::size_t>(y) * kWidth;
    Colour* first = row + x0;
    Colour* last = row + x1;
    if (ink.alpha == 255) {
        fillPixels(first, static_cast<std::size_t>(last - first), ink.colour);
    } else {
        for (Colour* p = first; p != last; ++p) *p = mix(ink.colour, *p, ink.alpha);
    }
}

void Canvas::fillBox(int x1, int y1, int x2, int y2, Colour colour) {
    const Ink ink = inkFor(colour);
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const auto top = static_cast<int>(std::clamp<std::int64_t>(std::min(y1, y2), 0, kHeight));
    const auto bottom = static_cast<int>(std::clamp<std::int64_t>(std::max(y1, y2), 0, kHeight));
    if (left <= 0 && right >= kWidth && ink.alpha == 255) {
        // Whole rows lie end to end: one run (the background and the HUD bar). With the string
        // store this saves 9 to 10 % of BM_DrawPeakFrame over a run per row.
        if (top < bottom) {
            fillPixels(pixels_.data() + static_cast<std::size_t>(top) * kWidth,
                       static_cast<std::size_t>(bottom - top) * kWidth, ink.colour);
        }
        return;
    }
    for (int y = top; y < bottom; ++y) fillSpan(y, left, right, ink);
}

void Canvas::fillCircle(int cx, int cy, int r, Colour colour) {
    circle(cx, cy, r, false, colour);
}

void Canvas::drawCircleOutline(int cx, int cy, int r, Colour colour) {
    circle(cx, cy, r, true, colour);
}

void Canvas::circle(int cx, int cy, int r, bool ring, Colour colour) {
    if (r < 0) return;
    const Ink ink = inkFor(colour);
    // Small opaque circles wholly on the canvas (nearly every bullet) by the code made for their
    // radius: that saves 73 % of BM_Stress10k and 41 % of BM_DrawPeakFrame.
    if (r <= kMaxSmallRadius && ink.alpha == 255 && cx >= r && cx < kWidth - r && cy >= r &&
        cy < kHeight - r) {
        Colour* const centre = pixels_.data() + static_cast<std::size_t>(cy) * kWidth + cx;
        if (ring) {
            writeFixedRing(centre, r, ink.colour);
        } else {
            writeFixedDisc(centre, r, ink.colour);
        }
        return;
    }
    circleByRows(cx, cy, r, ring, ink);
}

void Canvas::circleByRows(int cx, int cy, int r, bool ring, Ink ink) {
    // Only the rows on the canvas are visited, however large the circle.
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{cy} - r, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{cy} + r, kHeight - 1);
    forEachCircleRun(r, ring, top - cy, bottom - cy,
                     [&](std::int64_t dy, std::int64_t x0, std::int64_t x1) {
                         fillSpan(static_cast<int>(cy + dy), cx + x0, cx + x1, ink);
                     });
}

void Canvas::plot(Colour* dst, Colour source) const {
    const unsigned a = alpha_[source >> 24];
    if (a == 0) return;
    const Colour shaded = shade(source);
    *dst = a == 255 ? shaded : mix(shaded, *dst, a);
}

void Canvas::drawImage(int x, int y, const Sprite& sprite) {
    drawImageAt(x, y, sprite);
}

void Canvas::drawImage(float x, float y, const Sprite& sprite) {
    // Nearest pixel, halves rounding up; in double so that v + 0.5 is exact.
    const double rx = std::floor(static_cast<double>(x) + 0.5);
    const double ry = std::floor(static_cast<double>(y) + 0.5);
    // Anything this far out (or NaN) cannot touch the canvas; keeps the conversion defined.
    constexpr double kFar = 1e15;
    if (!(std::fabs(rx) < kFar && std::fabs(ry) < kFar)) return;
    drawImageAt(static_cast<std::int64_t>(rx), static_cast<std::int64_t>(ry), sprite);
}

void Canvas::drawImageAt(std::int64_t x, std::int64_t y, const Sprite& sprite) {
    if (!sprite.valid()) return;
    const int w = sprite.width(), h = sprite.height();
    const std::int64_t x0 = std::max<std::int64_t>(x, 0),
                       x1 = std::min<std::int64_t>(x + w, kWidth);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0),
                       y1 = std::min<std::int64_t>(y + h, kHeight);
    if (x0 >= x1 || y0 >= y1) return;
    const Colour* src = sprite.image().pixels.data();
    // Opaque stretches drawn without blending need no alpha test, and as they are no work at
    // all; fully transparent ones are skipped unread.
    const bool opaqueCopies = alpha_[255] == 255;
    for (std::int64_t row = y0; row < y1; ++row) {
        const auto imageRow = static_cast<int>(row - y);
        const Colour* in = src + static_cast<std::size_t>(imageRow) * static_cast<std::size_t>(w);
        Colour* out = pixels_.data() + static_cast<std::size_t>(row) * kWidth;
        for (const Sprite::Run& run : sprite.runs(imageRow)) {
            const std::int64_t first = std::max<std::int64_t>(run.start, x0 - x);
            const std::int64_t last = std::min<std::int64_t>(run.start + run.length, x1 - x);
            if (first >= last) continue;
            const auto count = static_cast<std::size_t>(last - first);
            const Colour* from = in + first;
            Colour* to = out + (x + first);
            if (run.solid && opaqueCopies && identity_) {
                std::memcpy(to, from, count * sizeof(Colour));
            } else if (run.solid && opaqueCopies) {
                for (std::size_t i = 0; i < count; ++i) to[i] = shade(from[i]);
            } else {
                for (std::size_t i = 0; i < count; ++i) plot(to + i, from[i]);
            }
        }
    }
}

void Canvas::drawImageTransformed(float cx, float cy, double scale, double angle,
                                  const Sprite& sprite, bool mirrored) {
    if (!sprite.valid()) return;
    const double centreX = cx, centreY = cy;
    if (!std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(scale) ||
        !std::isfinite(angle) || scale == 0.0) {
        return;
    }
    const int w = sprite.width(), h = sprite.height();
    const double halfW = w * 0.5, halfH = h * 0.5;
    const double c = math::exactCos(angle), s = math::exactSin(angle);
    // Half extents of the turned, scaled image; may be infinite for an absurd scale.
    const double extentX = (std::fabs(c) * halfW + std::fabs(s) * halfH) * std::fabs(scale);
    const double extentY = (std::fabs(s) * halfW + std::fabs(c) * halfH) * std::fabs(scale);
    const double left = std::max(std::floor(centreX - extentX) - 1.0, 0.0);
    const double right = std::min(std::ceil(centreX + extentX) + 1.0, double{kWidth});
    const double top = std::max(std::floor(centreY - extentY) - 1.0, 0.0);
    const double bottom = std::min(std::ceil(centreY + extentY) + 1.0, double{kHeight});
    if (!(left < right && top < bottom)) return;
    const int x0 = static_cast<int>(left), x1 = static_cast<int>(right);
    const int y0 = static_cast<int>(top), y1 = static_cast<int>(bottom);

    // Screen offset d = R(angle) * scale * u, so u = R(-angle) * d / scale; the mirror then
    // flips u's x.
    const double m00 = c / scale, m01 = s / scale, m10 = -s / scale, m11 = c / scale;
    const Colour* src = sprite.image().pixels.data();
    if (s == 0.0) {
        // Not turned (the boss): the terms that mix x and y are zeros, so each canvas column
        // samples one image column on every row, and each row one image row. The sums below
        // are the general ones without those zeros, so the picture is the same to the bit.
        std::array<std::int32_t, kWidth> column;
        // The columns that land in the image lie side by side, since x maps linearly.
        int first = x1, last = x0;
        for (int px = x0; px < x1; ++px) {
            const double dx = (px + 0.5) - centreX;
            double ux = m00 * dx;
            if (mirrored) ux = -ux;
            const double fx = ux + halfW;
            if (!(fx >= 0.0 && fx < w)) continue;
            column[static_cast<std::size_t>(px)] = static_cast<std::int32_t>(fx);
            first = std::min(first, px);
            last = px + 1;
        }
        if (first >= last) return;
        // Monotonic too, so the canvas columns that sample an image stretch [from, to) are found
        // by two binary searches.
        const bool rising = (m00 > 0.0) != mirrored;
        const std::int32_t* const firstColumn = column.data() + first;
        const std::int32_t* const lastColumn = column.data() + last;
        const auto canvasColumns = [&](std::int32_t from, std::int32_t to) {
            const std::int32_t* lo =
                rising ? std::lower_bound(firstColumn, lastColumn, from)
                       : std::lower_bound(firstColumn, lastColumn, to, std::greater_equal<>());
            const std::int32_t* hi =
                rising ? std::lower_bound(lo, lastColumn, to)
                       : std::lower_bound(lo, lastColumn, from, std::greater_equal<>());
            return std::pair{static_cast<int>(lo - column.data()),
                             static_cast<int>(hi - column.data())};
        };
        const auto inkAt = [&](int px) {
            return rowInk_[static_cast<std::size_t>(column[static_cast<std::size_t>(px)])];
        };
        // Each image row is shaded, its runs placed on the canvas's columns and laid out as a
        // canvas row once, however many canvas rows repeat it; those rows then copy their
        // opaque spans whole and never visit the transparent ones. Against testing every canvas
        // pixel, this saves 7 % of BM_DrawPeakFrame: the boss's share of it fell from 16 to 8 %.
        std::array<Colour, kWidth> rowColours;
        rowInk_.resize(static_cast<std::size_t>(w));
        int placedRow = -1;
        const bool opaqueCopies = alpha_[255] == 255;
        for (int py = y0; py < y1; ++py) {
            const double fy = m11 * ((py + 0.5) - centreY) + halfH;
            if (!(fy >= 0.0 && fy < h)) continue;
            const auto iy = static_cast<int>(fy);
            if (iy != placedRow) {
                const Colour* in = src + static_cast<std::size_t>(iy) * static_cast<std::size_t>(w);
                rowSpans_.clear();
                for (const Sprite::Run& run : sprite.runs(iy)) {
                    for (int i = run.start; i < run.start + run.length; ++i) {
                        rowInk_[static_cast<std::size_t>(i)] =
                            Ink{shade(in[i]), alpha_[in[i] >> 24]};
                    }
                    const auto [from, to] = canvasColumns(run.start, run.start + run.length);
                    if (from < to) rowSpans_.push_back({from, to, run.solid && opaqueCopies});
                }
                for (int px = first; px < last; ++px) {
                    rowColours[static_cast<std::size_t>(px)] = inkAt(px).colour;
                }
                placedRow = iy;
            }
            Colour* out = pixels_.data() + static_cast<std::size_t>(py) * kWidth;
            for (const PlacedSpan& span : rowSpans_) {
                if (span.opaque) {
                    std::memcpy(out + span.from, rowColours.data() + span.from,
                                static_cast<std::size_t>(span.to - span.from) * sizeof(Colour));
                    continue;
                }
                for (int px = span.from; px < span.to; ++px) {
                    const Ink ink = inkAt(px);
                    if (ink.alpha == 255) {
                        out[px] = ink.colour;
                    } else if (ink.alpha != 0) {
                        out[px] = mix(ink.colour, out[px], ink.alpha);
                    }
                }
            }
        }
        return;
    }
    for (int py = y0; py < y1; ++py) {
        const double dy = (py + 0.5) - centreY;
        const double rowX = m01 * dy, rowY = m11 * dy;
        Colour* out = pixels_.data() + static_cast<std::size_t>(py) * kWidth;
        for (int px = x0; px < x1; ++px) {
            const double dx = (px + 0.5) - centreX;
            double ux = m00 * dx + rowX;
            if (mirrored) ux = -ux;
            const double fx = ux + halfW;
            const double fy = m10 * dx + rowY + halfH;
            if (!(fx >= 0.0 && fx < w && fy >= 0.0 && fy < h)) continue;
            const auto ix = static_cast<std::size_t>(fx), iy = static_cast<std::size_t>(fy);
            plot(out + px, src[iy * static_cast<std::size_t>(w) + ix]);
        }
    }
}

Colour Canvas::pixel(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
    return pixels_[static_cast<std::size_t>(y) * kWidth + x];
}

Image Canvas::snapshot() const {
    return Image{kWidth, kHeight, pixels_};
}

}  // namespace render
