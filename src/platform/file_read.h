// Reading a whole file of bounded size: the images and the player's files both come this way,
// each caller putting the failure in its own words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

enum class FileReadFailure {
    None,
    Missing,     // nothing under that name, or its folder cannot be looked into
    NotAFile,    // a folder, or a device or a pipe where only regular files are read
    CannotOpen,  // there, but it would not open (`error` says why)
    ReadError,   // it opened, then reading failed
    TooLarge,    // more bytes than the bound
};

struct BoundedFile {
    std::vector<std::uint8_t> bytes;  // the whole file; empty when it was not read
    FileReadFailure failure = FileReadFailure::None;
    int error = 0;  // errno of a failed open; 0 when the system gave none
};

// What a caller reads. The game's images are only ever regular files; a player may hand over a
// replay through a pipe (a shell's <(...), /dev/stdin), which the bound keeps finite.
enum class FileKinds { RegularOnly, StreamsToo };

// Reads the file at `path`, of at most `limit` bytes, when it is of the kinds asked for (never a
// folder). It is read in pieces up to one byte past the bound, so a file that is too large is
// refused before it fills the memory, whatever size it claims and even while it grows.
BoundedFile readBoundedFile(const std::filesystem::path& path, std::size_t limit,
                            FileKinds kinds = FileKinds::RegularOnly);

}  // namespace platform
