// Reading a whole file of bounded size: the images and the player's files both come this way,
// each caller putting the failure in its own words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

enum class FileReadFailure {
    kNone,
    kMissing,     // nothing under that name, or its folder cannot be looked into
    kNotAFile,    // a folder, a device or a pipe: the last two could be read forever
    kCannotOpen,  // there, but it would not open (`error` says why)
    kReadError,   // it opened, then reading failed
    kTooLarge,    // more bytes than the bound
};

struct BoundedFile {
    std::vector<std::uint8_t> bytes;  // the whole file; empty when it was not read
    FileReadFailure failure = FileReadFailure::kNone;
    int error = 0;  // errno of a failed open; 0 when the system gave none
};

// Reads the file at `path` when it is a regular file of at most `limit` bytes. It is read in
// pieces up to one byte past the bound, so a file that is too large is refused before it fills
// the memory, whatever size it claims and even while it grows.
BoundedFile readBoundedFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace platform
