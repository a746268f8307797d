// Owns one platform image and releases it when it goes.
#pragma once

#include <utility>

#include "render/draw.h"

class GraphicHandle {
public:
    GraphicHandle() = default;
    explicit GraphicHandle(int image) : image_(image) {}
    GraphicHandle(GraphicHandle&& other) noexcept
        : image_(std::exchange(other.image_, render::kNoImage)) {}
    GraphicHandle& operator=(GraphicHandle&& other) noexcept {
        if (this != &other) {
            Release();
            image_ = std::exchange(other.image_, render::kNoImage);
        }
        return *this;
    }
    GraphicHandle(const GraphicHandle&) = delete;
    GraphicHandle& operator=(const GraphicHandle&) = delete;
    ~GraphicHandle() { Release(); }

    // Loads an image file; a file that cannot be read gives a handle that draws nothing.
    static GraphicHandle Load(const std::string& path) {
        return GraphicHandle(render::loadImage(path));
    }

    int Get() const { return image_; }
    // Gives the image back to the image table now rather than at destruction.
    void Release() { render::releaseImage(std::exchange(image_, render::kNoImage)); }

private:
    int image_ = render::kNoImage;
};
