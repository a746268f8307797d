/*
 * Works out a per-user replay folder from environment values, and writes and reads whole files.
 * Failures come back as text for the caller to show: an optional message from writing, a problem
 * string beside the bytes from reading. Writing goes through a temporary file that takes the
 * target's name only after its bytes are flushed and it has closed without error, while reading
 * leaves the size limit to readBoundedFile and turns its failure kinds into words.
 */
#include "platform/user_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "platform/file_read.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

std::string describe(int error) {
    return std::strerror(error);
}

// Pushes the file's bytes to the disk before the rename makes them its name's.
bool flushToDisk(std::FILE* file) {
    // fflush hands the C library's buffer to the system; the sync below covers only what the
    // system already has, so the order matters.
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

std::filesystem::path replaysFolderFor(const char* xdgDataHome, const char* home) {
    // The XDG rule: a relative value is to be ignored.
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "vantel" / "replays";
    }
    // Reached for a null or relative first value: "data" with a home of "/home/a" gives
    // "/home/a/.local/share/vantel/replays".
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".local" / "share" / "vantel" / "replays";
    }
    return {};
}

std::filesystem::path replaysFolder() {
#if defined(__EMSCRIPTEN__)
    return {};
#elif defined(_WIN32)
    // Wide characters: the user's folder may have a name outside the ANSI code page.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || !std::filesystem::path(appData).is_absolute()) return {};
    return std::filesystem::path(appData) / "Vantel" / "replays";
#else
    return replaysFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

std::optional<std::string> writeFileWhole(const std::filesystem::path& path,
                                          const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path, so there is no folder to make and error stays clear.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return "cannot make the folder " + folder.string() + ": " + error.message();

    // A name of its own beside the target, so that two games ending at once never share it.
    std::random_device random;
    std::filesystem::path temporary = path;
    // += appends without a separator, so "a.rep" becomes something like "a.rep.part-123" in the
    // same folder, and the rename need not cross file systems.
    temporary += ".part-" + std::to_string(random());
#ifdef _WIN32
    std::FILE* file = _wfopen(temporary.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
#endif
    if (file == nullptr) return "cannot write in " + folder.string() + ": " + describe(errno);
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && flushToDisk(file);
    // Saved at once, because fclose may overwrite errno.
    const int writeError = errno;
    // fclose stands first so that the file is closed even after a failed write; it can also fail
    // itself. If both fail, the write's error is reported.
    if (std::fclose(file) != 0 || !written) {
        const int closeError = written ? errno : writeError;
        std::filesystem::remove(temporary, error);
        return "cannot write " + path.string() + ": " + describe(closeError);
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // The message is built before the removal, which reuses error and would replace the
        // rename's reason.
        const std::string message = "cannot write " + path.string() + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return message;
    }
    return std::nullopt;
}

FileContents readFileUpTo(const std::filesystem::path& path, std::size_t limit) {
    BoundedFile file = readBoundedFile(path, limit, FileKinds::StreamsToo);
    FileContents contents;
    switch (file.failure) {
        case FileReadFailure::None:
            contents.bytes = std::move(file.bytes);
            break;
        case FileReadFailure::Missing:
            contents.problem = "no such file";
            break;
        case FileReadFailure::NotAFile:
        case FileReadFailure::CannotOpen:
        case FileReadFailure::ReadError:
            contents.problem = "cannot be read";
            break;
        case FileReadFailure::TooLarge: {
            std::error_code error;
            const auto size = std::filesystem::file_size(path, error);
            // With a limit of 100, a file of 250 bytes reads "too large: 250 bytes, more than the
            // 100 it may have"; when the size cannot be had, it begins "too large: over 100
            // bytes".
            contents.problem =
                "too large: " + (error ? "over " + std::to_string(limit) : std::to_string(size)) +
                " bytes, more than the " + std::to_string(limit) + " it may have";
            break;
        }
    }
    return contents;
}

}  // namespace platform
