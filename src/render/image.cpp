// Reading and writing PNG files: the checks happen here, stb_image (image_codec.h) does the
// rest.
#include "render/image.h"

#include <cstring>
#include <string>

#include "platform/file_read.h"
#include "render/image_codec.h"
#include "render/png_structure.h"

namespace render {

namespace {

// The size is one an image may have and the pixels fill it exactly.
bool holdsTogether(const Image& image) {
    // The sides are tested as ints first, because a negative width cast to size_t would become a
    // huge number. The cast comes before the multiplication, so the product is taken in size_t.
    return image.width > 0 && image.height > 0 && image.width <= kMaxImageSide &&
           image.height <= kMaxImageSide &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

std::string describe(const platform::BoundedFile& file) {
    switch (file.failure) {
        case platform::FileReadFailure::Missing:
            return "not found";
        case platform::FileReadFailure::NotAFile:
            return "not a regular file";
        case platform::FileReadFailure::CannotOpen:
            // An error of 0 carries no system code, and strerror would describe it as success, so
            // a fixed text is used instead.
            return file.error != 0 ? std::strerror(file.error) : "cannot be opened";
        case platform::FileReadFailure::ReadError:
            return "read error";
        case platform::FileReadFailure::TooLarge:
            return "larger than the 16 MiB an image may be";
        case platform::FileReadFailure::None:
            break;
    }
    return {};
}

}  // namespace

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* problem) {
    // Callers may pass no `problem`, so the reason is stored only when there is somewhere to put
    // it.
    const auto fail = [problem](const char* why) -> std::optional<Image> {
        if (problem != nullptr) *problem = why;
        return std::nullopt;
    };
    // hasWholePngStructure tests the signature again; testing it here first separates a file of
    // another kind from a damaged PNG in the message.
    if (!hasPngSignature(bytes)) return fail("not a PNG file");
    if (!hasWholePngStructure(bytes)) return fail("truncated or damaged PNG data");
    std::optional<Image> image = decodePngPixels(bytes);
    if (!image) return fail("PNG data that does not decode");
    return image;
}

std::optional<Image> readPngFile(const std::string& path, std::string* problem) {
    platform::BoundedFile file = platform::readBoundedFile(path, kMaxPngFileBytes);
    if (file.failure != platform::FileReadFailure::None) {
        if (problem != nullptr) *problem = describe(file);
        return std::nullopt;
    }
    return decodePng(file.bytes, problem);
}

bool writePngFile(const Image& image, const std::string& path) {
    // The check must come first: the encoder reads width * height pixels from the buffer, so too
    // few would make it read past the end. A refused image leaves the file system untouched.
    return holdsTogether(image) && writePngPixels(image, path);
}

}  // namespace render
