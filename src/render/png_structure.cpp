/*
 * Checks a PNG held in memory from signature to IEND without decompressing anything.
 * hasWholePngStructure walks chunk by chunk, proving that a chunk lies within the bytes before
 * reading its type, checksum or data. A few flags carried along the walk enforce the order of the
 * chunks, and the header's fields are checked once, on the first chunk.
 */
#include "render/png_structure.h"

#include <array>
#include <cstring>

#include "math/crc32.h"
#include "render/image.h"

namespace render {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t readBigEndian(const std::uint8_t* p) {
    // Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit
    // an int. The bytes 00 00 01 00 give 256.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool isChunkType(const std::uint8_t* p, const char* name) {
    return std::memcmp(p, name, 4) == 0;
}

// Reads 13 bytes, so the caller must have checked the chunk's length first.
bool isSaneHeader(const std::uint8_t* data) {
    const std::uint32_t width = readBigEndian(data), height = readBigEndian(data + 4);
    const unsigned depth = data[8], colourType = data[9];
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxImageSide) ||
        height > static_cast<std::uint32_t>(kMaxImageSide)) {
        return false;
    }
    bool depthFits = false;
    switch (colourType) {
        case 0:
            depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        // Palette indices have at most 8 bits, so 16 is missing here.
        case 3:
            depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:
        case 4:
        case 6:
            depthFits = depth == 8 || depth == 16;
            break;
        default:
            return false;
    }
    return depthFits && data[10] == 0 && data[11] == 0 && data[12] <= 1;
}

}  // namespace

bool hasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignature.size() &&
           std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0;
}

bool hasWholePngStructure(std::span<const std::uint8_t> bytes) {
    if (!hasPngSignature(bytes)) return false;
    std::size_t pos = kSignature.size();
    bool first = true, sawPalette = false, sawData = false, indexed = false;
    // An empty chunk takes 12 bytes: length, type and checksum, 4 each. `pos` never passes the
    // end, so the subtraction cannot wrap.
    while (bytes.size() - pos >= 12) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t length = readBigEndian(chunk);
        // Subtracting from what is left avoids an overflowing sum. With 57 bytes left, a length of
        // 45 just fits and 46 is refused.
        if (length > 0x7FFFFFFFu || length > bytes.size() - pos - 12) return false;
        const std::uint8_t* type = chunk + 4;
        for (int i = 0; i < 4; ++i) {
            const bool letter =
                (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
            if (!letter) return false;
        }
        // The checksum covers the type and the data but not the length, hence the start at `type`
        // and the 4 extra bytes.
        if (math::crc32(type, std::size_t{length} + 4) != readBigEndian(type + 4 + length))
            return false;
        // One comparison refuses both a first chunk that is not IHDR and a later chunk that is.
        if (first != isChunkType(type, "IHDR")) return false;
        if (first) {
            if (length != 13 || !isSaneHeader(type + 4)) return false;
            indexed = type[4 + 9] == 3;
            first = false;
        } else if (isChunkType(type, "PLTE")) {
            sawPalette = true;
        } else if (isChunkType(type, "IDAT")) {
            if (indexed && !sawPalette) return false;
            sawData = true;
        } else if (isChunkType(type, "IEND")) {
            // The walk ends here, so bytes after IEND are not looked at.
            return length == 0 && sawData;
        }
        pos += std::size_t{length} + 12;
    }
    return false;
}

}  // namespace render
