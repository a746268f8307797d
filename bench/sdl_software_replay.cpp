/*
 * Draws a recorded frame through SDL's software renderer into a surface kept in memory. The
 * constructor turns the recording's images into textures, one as given and one with its colours
 * inverted, and Render then walks the calls in order. Brightness and blend calls only set members,
 * which SetInk and CopyImage read when a later call draws. Circles are built from rows whose
 * half-widths are exact integers. The recording is held by reference, so it has to outlive the
 * replay.
 */
#include "sdl_software_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "render/canvas.h"

namespace {

using render::Colour;
using render::DrawCall;

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The largest h with h * h <= n, n >= 0.
int IntSqrt(std::int64_t n) {
    // The floating-point root can land just beside the true one, so the two loops step it to the
    // exact floor.
    auto h = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (h > 0 && h * h > n) --h;
    while ((h + 1) * (h + 1) <= n) ++h;
    return static_cast<int>(h);
}

// Half-width of row dy of the disc dx^2 + dy^2 <= limit, -1 when the row misses it.
int HalfWidth(std::int64_t limit, int dy) {
    // With limit 6, row 1 leaves 5 and a half-width of 2, row 2 leaves 2 and gives 1, and row 3
    // leaves -3, a miss.
    const std::int64_t rest = limit - std::int64_t{dy} * dy;
    return rest < 0 ? -1 : IntSqrt(rest);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const render::Image& image, bool inverted) {
    std::vector<Colour> pixels = image.pixels;
    if (inverted) {
        // Alpha stays and the colour bits flip: 0x80102030 becomes 0x80EFDFCF.
        for (Colour& p : pixels) p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr) throw SdlError("SDL_CreateTexture");
    SDL_UpdateTexture(texture, nullptr, pixels.data(),
                      image.width * static_cast<int>(sizeof(Colour)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SdlSoftwareReplay::SdlSoftwareReplay(const render::DrawRecording& recording)
    : recording_(recording) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, render::Canvas::kWidth, render::Canvas::kHeight,
                                              32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) throw SdlError("SDL_CreateRGBSurfaceWithFormat");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        SDL_FreeSurface(surface_);
        throw SdlError("SDL_CreateSoftwareRenderer");
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const auto& [handle, image] : recording.images) {
        Textures t;
        t.width = image.width;
        t.height = image.height;
        t.plain = MakeTexture(renderer_, image, false);
        t.inverted = MakeTexture(renderer_, image, true);
        textures_.emplace(handle, t);
    }
    rects_.reserve(render::Canvas::kHeight * 2);
}

SdlSoftwareReplay::~SdlSoftwareReplay() {
    // Textures belong to the renderer and the renderer draws on the surface, so they go in that
    // order.
    for (auto& [handle, t] : textures_) {
        SDL_DestroyTexture(t.plain);
        SDL_DestroyTexture(t.inverted);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SdlSoftwareReplay::SetInk(Colour colour) {
    auto channel = [this](Colour c, int shift, int level) {
        // Inverting comes before the scaling: 200 at level 128 gives 100, but inverted it is first
        // 55 and then 27.
        unsigned v = (c >> shift) & 0xFFu;
        if (inverse_) v = 255u - v;
        return static_cast<Uint8>(v * static_cast<unsigned>(level) / 255u);
    };
    // Opacity counts only in the inverse blend; otherwise the ink is opaque and overwrites what is
    // there.
    const int alpha = inverse_ ? opacity_ : 255;
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(colour, 16, levelR_), channel(colour, 8, levelG_),
                           channel(colour, 0, levelB_), static_cast<Uint8>(alpha));
}

void SdlSoftwareReplay::FillCircle(const DrawCall& call, bool outline) {
    const int r = call.radius;
    if (r < 0) return;
    SetInk(call.colour);
    rects_.clear();
    // Radius 2 gives outer 6 and inner 2. The filled rows are 3, 5, 5, 5 and 3 pixels wide; the
    // outline keeps the top and bottom rows whole and one pixel at each end of the three between.
    const std::int64_t outer = std::int64_t{r} * (r + 1);
    const std::int64_t inner = std::int64_t{r - 1} * r;
    for (int dy = -r; dy <= r; ++dy) {
        const int y = call.y + dy;
        const int h1 = HalfWidth(outer, dy);
        if (h1 < 0) continue;
        // Radius 0 must skip the inner disc: its limit would also be 0 and take away the single
        // pixel.
        const int h0 = outline && r >= 1 ? HalfWidth(inner, dy) : -1;
        if (h0 < 0) {
            rects_.push_back(SDL_Rect{call.x - h1, y, 2 * h1 + 1, 1});
        } else {
            rects_.push_back(SDL_Rect{call.x - h1, y, h1 - h0, 1});
            rects_.push_back(SDL_Rect{call.x + h0 + 1, y, h1 - h0, 1});
        }
    }
    SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlSoftwareReplay::CopyImage(const DrawCall& call) {
    const auto found = textures_.find(call.image);
    if (found == textures_.end()) return;
    const Textures& t = found->second;
    SDL_Texture* texture = inverse_ ? t.inverted : t.plain;
    // SDL keeps the modulation in the texture, which several calls may share, so it is set before
    // each copy.
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(levelR_), static_cast<Uint8>(levelG_),
                           static_cast<Uint8>(levelB_));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(inverse_ ? opacity_ : 255));
    if (call.kind == DrawCall::Kind::Image) {
        const SDL_Rect dst{call.x, call.y, t.width, t.height};
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        return;
    }
    const auto w = static_cast<float>(t.width * call.scale);
    const auto h = static_cast<float>(t.height * call.scale);
    // fx and fy are the centre: a 32-pixel width at scale 1.5 is 48, so the left edge lies 24
    // before fx. The null centre below turns the image about the middle of this rectangle.
    const SDL_FRect dst{call.fx - w / 2.0f, call.fy - h / 2.0f, w, h};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, call.angle * kDegreesPerRadian, nullptr,
                      call.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlSoftwareReplay::Render() {
    for (const DrawCall& call : recording_.calls) {
        switch (call.kind) {
            case DrawCall::Kind::Clear:
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
                break;
            case DrawCall::Kind::Box: {
                SetInk(call.colour);
                // The corners may come in either order, and the far edges are left out: (10, 5) to
                // (4, 9) fills 6 by 4 pixels from (4, 5).
                const SDL_Rect rect{std::min(call.x, call.x2), std::min(call.y, call.y2),
                                    std::abs(call.x2 - call.x), std::abs(call.y2 - call.y)};
                if (rect.w > 0 && rect.h > 0) SDL_RenderFillRect(renderer_, &rect);
                break;
            }
            case DrawCall::Kind::Circle:
                FillCircle(call, false);
                break;
            case DrawCall::Kind::CircleOutline:
                FillCircle(call, true);
                break;
            case DrawCall::Kind::Image:
            case DrawCall::Kind::ImageTransformed:
                CopyImage(call);
                break;
            case DrawCall::Kind::Brightness:
                levelR_ = std::clamp(call.x, 0, 255);
                levelG_ = std::clamp(call.y, 0, 255);
                levelB_ = std::clamp(call.x2, 0, 255);
                break;
            case DrawCall::Kind::Blend:
                inverse_ = call.blend == render::BlendMode::InverseSource;
                opacity_ = std::clamp(call.x, 0, 255);
                break;
        }
    }
    // SDL may hold drawing commands back in a batch; Picture reads the surface directly, so they
    // must be carried out first.
    SDL_RenderFlush(renderer_);
}

render::Image SdlSoftwareReplay::Picture() const {
    render::Image picture{surface_->w, surface_->h, {}};
    picture.pixels.resize(static_cast<std::size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width takes.
        const auto* row =
            reinterpret_cast<const Colour*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::size_t>(y) * surface_->pitch);
        std::copy(row, row + surface_->w,
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface_->w);
    }
    return picture;
}
