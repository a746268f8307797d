// The images the game has loaded, by handle.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "render/image.h"
#include "render/sprite.h"

namespace render {

// Int handles to decoded images. Handles count up and are never handed out twice, not even
// after releaseAll, so a stale handle can never reach a newer image.
class ImageTable {
public:
    // Told, once per data path, why an image the game asked for could not be loaded.
    using ProblemSink = std::function<void(const std::string& message)>;

    ImageTable() = default;
    explicit ImageTable(ProblemSink sink) : sink_(std::move(sink)) {}

    // kNoImage when the file is missing or not a sound PNG; the sink hears why.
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
    // Reads a data path, saying why to the sink when it cannot.
    std::optional<Image> read(const std::string& path);
    void report(const std::string& path, const std::string& problem);

    std::unordered_map<int, Sprite> images_;
    int nextHandle_ = 1;
    ProblemSink sink_;
    // The ship's picture is loaded by the ship and the boss alike: one word about it is enough.
    std::set<std::string> reported_;
};

}  // namespace render
