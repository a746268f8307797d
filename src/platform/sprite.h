// An image ready to be drawn: the pixels plus what the canvas wants to know of them up front.
#pragma once

#include <utility>

#include "platform/image.h"

namespace platform {

// Knowing once whether every pixel is opaque lets the canvas copy rows without the alpha test.
class Sprite {
public:
    explicit Sprite(Image image) : image_(std::move(image)), opaque_(computeOpaque(image_)) {}

    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool opaque() const { return opaque_; }
    // False for an image whose pixel count does not match its size; such a sprite draws nothing.
    bool valid() const {
        return image_.width > 0 && image_.height > 0 &&
               image_.pixels.size() ==
                   static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height);
    }

private:
    static bool computeOpaque(const Image& image) {
        for (Colour c : image.pixels) {
            if ((c >> 24) != 0xFFu) return false;
        }
        return true;
    }

    Image image_;
    bool opaque_;
};

}  // namespace platform
