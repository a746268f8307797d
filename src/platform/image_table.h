// The images the game has loaded, by handle.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/image.h"
#include "platform/sprite.h"

namespace platform {

// Where a data path the game names (such as "data/img/Unit.png") is read from: relative to
// the working directory when it is there (the game started from the repository root), else
// in the installed data directory beside the executable, installedDataRoot().
std::string resolveDataPath(const std::string& path);
// The same with the installed data directory given; an empty root means there is none.
std::string resolveDataPath(const std::string& path, const std::filesystem::path& installedRoot);
// The directory an installed game keeps its data in, found from the running executable:
// <exe dir>/../share/vantel for the usual layout. Empty when the executable cannot be found.
std::filesystem::path installedDataRoot();

// Int handles to decoded images. Handles count up and are never handed out twice, not even
// after releaseAll, so a stale handle can never reach a newer image.
class ImageTable {
public:
    ImageTable() = default;

    // kNoImage when the file is missing or not a sound PNG.
    int load(const std::string& path);
    // Cuts the file into `count` cells, left to right then top to bottom, one handle each.
    // False, with every handle kNoImage, when the file cannot be read, the grid does not fit
    // in it or the arguments make no sense.
    bool loadCells(const std::string& path, int count, int across, int down, int cellWidth,
                   int cellHeight, int* handles);
    // Takes an image already in memory.
    int add(Image image);
    // Unknown and already released handles are ignored.
    void release(int handle);
    void releaseAll();

    // Nothing for kNoImage, released and unknown handles.
    const Sprite* find(int handle) const;
    std::size_t size() const { return images_.size(); }

private:
    std::unordered_map<int, Sprite> images_;
    int nextHandle_ = 1;
};

}  // namespace platform
