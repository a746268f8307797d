/*
 * Searches a list of folders for picture files, decodes them and keeps them as sprites behind
 * integer handles. A load goes from path lookup through PNG decoding to add, the one place where a
 * handle is made; a sheet is decoded once and added cell by cell. The folders are worked out anew
 * for each lookup, so a changed working directory counts at once. Failures reach the caller as
 * kNoImage or false, and the sink as text.
 */
#include "platform/image_table.h"

#include <climits>
#include <cstdint>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace platform {

// Where the data directory sits seen from the directory of the installed executable; the
// build sets it from the install layout.
#ifndef VANTEL_DATA_FROM_BIN
#define VANTEL_DATA_FROM_BIN "../share/vantel"
#endif

std::vector<std::filesystem::path> dataRoots() {
    // The empty path joined with a relative one gives that path unchanged, which is how the
    // working directory comes to be tried first.
    std::vector<std::filesystem::path> roots{std::filesystem::path()};
    const std::filesystem::path exeDir = executableDir();
    if (!exeDir.empty()) {
        roots.push_back(exeDir);
        // The ".." is folded as text, without touching the disk: /opt/game/bin becomes
        // /opt/game/share/vantel in the default layout.
        roots.push_back((exeDir / VANTEL_DATA_FROM_BIN).lexically_normal());
    }
    return roots;
}

std::string resolveDataPath(const std::string& path) {
    return resolveDataPath(path, dataRoots());
}

std::string resolveDataPath(const std::string& path,
                            const std::vector<std::filesystem::path>& roots) {
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return path;
    std::error_code error;
    for (const std::filesystem::path& root : roots) {
        const std::filesystem::path candidate = root / relative;
        // With the error_code overload, a folder that cannot be examined counts as a miss instead
        // of throwing, and the search goes on.
        if (std::filesystem::exists(candidate, error)) return candidate.string();
    }
    return path;
}

std::filesystem::path executableDir() {
#ifdef _WIN32
    // Wide characters: the folder may have a name outside the ANSI code page.
    std::wstring exe(MAX_PATH, L'\0');
    // A returned length equal to the buffer's size means the name was cut off, so the buffer
    // doubles and the call is repeated until the name fits.
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0) return {};
        if (length < exe.size()) {
            exe.resize(length);
            return std::filesystem::path(exe).parent_path();
        }
        if (exe.size() >= 32768) return {};  // the longest path Windows has
        exe.resize(exe.size() * 2);
    }
#else
    std::error_code error;
    // Linux keeps a link to the running program here; without it the read sets the error and the
    // result is empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return exe.parent_path();
#endif
}

std::filesystem::path installedDataRoot() {
    const std::filesystem::path exeDir = executableDir();
    if (exeDir.empty()) return {};
    return (exeDir / VANTEL_DATA_FROM_BIN).lexically_normal();
}

std::optional<Image> ImageTable::read(const std::string& path) {
    const std::string resolved = resolveDataPath(path);
    std::string problem;
    std::optional<Image> image = readPngFile(resolved, &problem);
    if (!image) report(path, resolved == path ? problem : resolved + ": " + problem);
    return image;
}

void ImageTable::report(const std::string& path, const std::string& problem) {
    // The insert tells whether the path is new, so a picture asked for in every frame is not
    // reported every time. Without a sink the test stops before the insert and the path stays
    // unrecorded.
    if (!sink_ || !reported_.insert(path).second) return;
    std::string message = "cannot load image " + path + ": " + problem;
    if (!std::filesystem::path(path).is_absolute()) {
        message += " (looked in";
        const char* separator = " ";
        std::error_code error;
        for (const std::filesystem::path& root : dataRoots()) {
            message += separator;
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
    // Done before the remaining checks, so that every later failure leaves kNoImage in the whole
    // array and no stale handles.
    for (int i = 0; i < count; ++i) handles[i] = kNoImage;
    if (across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return false;
    // The product is taken in 64 bits so that it cannot overflow. A 4 x 2 grid refuses 9 cells but
    // accepts 7, leaving its last place uncut.
    if (std::int64_t{count} > std::int64_t{across} * down) return false;
    std::optional<Image> sheet = read(path);
    if (!sheet) return false;
    if (std::int64_t{across} * cellWidth > sheet->width ||
        std::int64_t{down} * cellHeight > sheet->height) {
        report(path, "a " + std::to_string(sheet->width) + " x " + std::to_string(sheet->height) +
                         " picture is too small for its cells");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Cell 5 of a sheet 4 across, with cells of 32 x 48, is in column 1 of row 1: left 32, top
        // 48.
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
    images_.clear();
}

// The pointer holds until its handle is released or the table goes; adding images does not move
// the sprites, since an unordered_map keeps its elements in place when it grows.
const Sprite* ImageTable::find(int handle) const {
    const auto it = images_.find(handle);
    return it == images_.end() ? nullptr : &it->second;
}

}  // namespace platform
