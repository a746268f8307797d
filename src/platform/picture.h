// The picture a backend shows: what the game drew, as the window or the page receives it.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The game's picture is 640 x 480 pixels, whatever size the window is.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

// One pixel, 0xAARRGGBB; every pixel the game draws is opaque.
using Pixel = std::uint32_t;

// A whole picture, row after row, top row first. It stays valid until the next present.
using PictureView = std::span<const Pixel, std::size_t{kPictureWidth} * kPictureHeight>;

}  // namespace platform
