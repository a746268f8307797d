/*
 * Loads a file into memory in 64 KiB pieces. The path is judged by its status first, then opened,
 * then read; a stage that goes wrong leaves through one lambda that drops the bytes and records
 * which stage it was.
 */
#include "platform/file_read.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

namespace platform {

BoundedFile readBoundedFile(const std::filesystem::path& path, std::size_t limit, FileKinds kinds) {
    BoundedFile result;
    const auto fail = [&result](FileReadFailure failure) {
        result.bytes = std::vector<std::uint8_t>();
        result.failure = failure;
        return std::move(result);
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return fail(FileReadFailure::Missing);
    const bool readable =
        std::filesystem::is_regular_file(status) ||
        (kinds == FileKinds::StreamsToo && !std::filesystem::is_directory(status));
    if (!readable) return fail(FileReadFailure::NotAFile);
    // Cleared first, so a failed open that sets no errno reports 0 and not a leftover of some
    // earlier call.
    errno = 0;
#ifdef _WIN32
    // Wide characters: the folder may have a name outside the ANSI code page.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path.c_str(), L"rb"),
                                                         &std::fclose);
#else
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
#endif
    if (!file) {
        result.error = errno;
        return fail(FileReadFailure::CannotOpen);
    }
    std::array<std::uint8_t, 1 << 16> piece;
    // The size may pass the limit by up to one piece before the loop ends: with a limit of 100000,
    // two full pieces make 131072.
    while (result.bytes.size() <= limit) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
        result.bytes.insert(result.bytes.end(), piece.begin(),
                            piece.begin() + static_cast<std::ptrdiff_t>(got));
        if (got < piece.size()) break;
    }
    // A short read means the end or an error, and only ferror tells which.
    if (std::ferror(file.get())) return fail(FileReadFailure::ReadError);
    if (result.bytes.size() > limit) return fail(FileReadFailure::TooLarge);
    return result;
}

}  // namespace platform
