// vantel-icon: the desktop icon, the ship's picture scaled up to a whole multiple of its size
// with every pixel kept a sharp square.
//
//   vantel-icon SOURCE.png SIZE OUTPUT.png

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "render/image.h"

namespace {

constexpr const char* kUsage = "usage: vantel-icon SOURCE.png SIZE OUTPUT.png\n";

// Each source pixel becomes a factor x factor block.
render::Image ScaleUp(const render::Image& source, int factor) {
    render::Image out{source.width * factor, source.height * factor, {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) out.pixels.push_back(source.at(x / factor, y / factor));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string sourcePath = argv[1], outputPath = argv[3];
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    const std::optional<render::Image> source = render::readPngFile(sourcePath);
    if (!source) {
        std::cerr << "vantel-icon: cannot read '" << sourcePath << "' as a PNG image\n";
        return 1;
    }
    if (*end != '\0' || source->width != source->height || size < source->width || size > 1024 ||
        size % source->width != 0) {
        std::cerr << "vantel-icon: SIZE must be a whole multiple of the square source's side ("
                  << source->width << "x" << source->height << "), at most 1024\n";
        return 2;
    }
    if (!render::writePngFile(ScaleUp(*source, static_cast<int>(size / source->width)),
                              outputPath)) {
        std::cerr << "vantel-icon: cannot write '" << outputPath << "'\n";
        return 1;
    }
    return 0;
}
