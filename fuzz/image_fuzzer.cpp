// Arbitrary bytes as an image file, loaded whole and cut into cells: no crash, no hang, no
// picture beyond the size bound, and every cell that loads draws inside the canvas.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "png_bytes.h"
#include "render/canvas.h"
#include "render/image.h"
#include "render/image_table.h"
#include "render/sprite.h"

namespace {

// One scratch file per process, so that parallel fuzzing jobs do not share it.
const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string p = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
                        "/vantel-image-fuzz-" + std::to_string(::getpid()) + ".png";
        std::atexit([] { std::remove(ScratchPath().c_str()); });
        return p;
    }();
    return path;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void CheckSane(const render::Sprite& sprite) {
    const render::Image& image = sprite.image();
    if (image.width <= 0 || image.height <= 0 || image.width > render::kMaxImageSide ||
        image.height > render::kMaxImageSide ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first five bytes choose the grid (count, across, down, cell width, cell height),
    // signed so that nonsense grids are tried too; the sixth says whether to repair the
    // chunks' checksums; the rest is the file.
    if (size < 6) return 0;
    const int count = static_cast<std::int8_t>(data[0]) % 20;
    const int across = static_cast<std::int8_t>(data[1]) % 12;
    const int down = static_cast<std::int8_t>(data[2]) % 12;
    const int cellWidth = static_cast<std::int8_t>(data[3]);
    const int cellHeight = static_cast<std::int8_t>(data[4]);
    std::vector<std::uint8_t> file(data + 6, data + size);
    if ((data[5] & 1u) != 0) png_bytes::fixChecksums(file);

    const std::string& path = ScratchPath();
    if (!WriteFile(path, file.data(), file.size())) std::abort();

    static render::Canvas canvas;
    render::ImageTable table;
    const int whole = table.load(path);
    if (const render::Sprite* sprite = table.find(whole)) {
        CheckSane(*sprite);
        canvas.drawImage(-3, 7, *sprite);
    }

    int handles[20];
    const bool cut = table.loadCells(path, count, across, down, cellWidth, cellHeight, handles);
    for (int i = 0; i < count; ++i) {
        const render::Sprite* cell = table.find(handles[i]);
        if (!cut && cell != nullptr) std::abort();  // a refused sheet leaves only empty handles
        if (cut &&
            (cell == nullptr || cell->width() != cellWidth || cell->height() != cellHeight)) {
            std::abort();
        }
        if (cell != nullptr) canvas.drawImage(i * 7 - 20, 470 - i * 9, *cell);
    }
    table.releaseAll();
    return 0;
}
