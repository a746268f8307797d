/*
 * Loads PNG files from data paths and keeps the pictures as sprites under integer handles. Single
 * images and cell sheets share one route: read resolves the path and passes a failure to report,
 * and add stores the result and gives out the handle. A failed load shows up as kNoImage, which
 * find answers with null.
 */
#include "render/image_table.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/data_path.h"

namespace render {

std::optional<Image> ImageTable::read(const std::string& path) {
    const std::string resolved = platform::resolveDataPath(path);
    std::string problem;
    std::optional<Image> image = readPngFile(resolved, &problem);
    if (!image) report(path, resolved == path ? problem : resolved + ": " + problem);
    return image;
}

void ImageTable::report(const std::string& path, const std::string& problem) {
    // With no sink nothing is recorded. Otherwise insert's `second` is false for a path already in
    // the set, so a second, different problem with the same path stays silent too.
    if (!sink_ || !reported_.insert(path).second) return;
    std::string message = "cannot load image " + path + ": " + problem;
    if (!std::filesystem::path(path).is_absolute()) {
        message += " (looked in";
        const char* separator = " ";
        std::error_code error;
        for (const std::filesystem::path& root : platform::dataRoots()) {
            message += separator;
            // An empty root means the current directory, spelled out so the message shows a real
            // place. The error_code overload returns an empty path on failure instead of throwing.
            message += root.empty() ? std::filesystem::current_path(error).string() : root.string();
            separator = ", ";
        }
        message += ")";
    }
    sink_(message);
}

int ImageTable::load(const std::string& path) {
    std::optional<Image> image = read(path);
    return image ? add(std::move(*image)) : kNoImage;
}

bool ImageTable::loadCells(const std::string& path, int count, int across, int down, int cellWidth,
                           int cellHeight, int* handles) {
    if (handles == nullptr || count <= 0) return false;
    // Clearing the handles before the remaining checks lets the later failure returns leave
    // kNoImage in all of them.
    for (int i = 0; i < count; ++i) handles[i] = kNoImage;
    if (across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return false;
    if (std::int64_t{count} > std::int64_t{across} * down) return false;
    std::optional<Image> sheet = read(path);
    if (!sheet) return false;
    // The whole grid must fit, even when `count` uses only part of it. The products are 64-bit, so
    // large arguments cannot overflow int.
    if (std::int64_t{across} * cellWidth > sheet->width ||
        std::int64_t{down} * cellHeight > sheet->height) {
        report(path, "a " + std::to_string(sheet->width) + " x " + std::to_string(sheet->height) +
                         " picture is too small for its cells");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // With 4 cells across, each 32 x 48, cell 6 is in column 2 of row 1: left = 64, top = 48.
        const int left = (i % across) * cellWidth, top = (i / across) * cellHeight;
        Image cell{cellWidth, cellHeight, {}};
        cell.pixels.reserve(static_cast<std::size_t>(cellWidth) * cellHeight);
        for (int y = 0; y < cellHeight; ++y) {
            const auto rowStart = sheet->pixels.begin() +
                                  static_cast<std::ptrdiff_t>(
                                      static_cast<std::size_t>(top + y) * sheet->width + left);
            cell.pixels.insert(cell.pixels.end(), rowStart, rowStart + cellWidth);
        }
        handles[i] = add(std::move(cell));
    }
    return true;
}

int ImageTable::add(Image image) {
    // After 2^31 loads there are no fresh handles left; refuse rather than reuse one.
    if (nextHandle_ == INT_MAX) return kNoImage;
    const int handle = nextHandle_++;
    images_.emplace(handle, Sprite(std::move(image)));
    return handle;
}

void ImageTable::release(int handle) {
    images_.erase(handle);
}

void ImageTable::releaseAll() {
    // nextHandle_ and reported_ are kept, so numbering goes on and a path already complained about
    // stays quiet.
    images_.clear();
}

const Sprite* ImageTable::find(int handle) const {
    const auto it = images_.find(handle);
    // The pointer survives later additions, since unordered_map does not move its elements, but
    // not the release of this handle.
    return it == images_.end() ? nullptr : &it->second;
}

}  // namespace render
