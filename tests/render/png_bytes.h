// Builds PNG files byte by byte, so that tests can make any colour type, size or defect.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace png_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void putBigEndian(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline void putChunk(Bytes& out, const std::string& type, const Bytes& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks.
inline Bytes storedZlib(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

struct Chunk {
    std::string type;
    Bytes data;
};

// A PNG of the given header; `rows` are the raw scanlines, each with its filter byte.
// `extra` chunks (PLTE, tRNS, ...) go between IHDR and IDAT.
inline Bytes make(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                  std::uint8_t colourType, const Bytes& rows,
                  const std::vector<Chunk>& extra = {}) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {depth, colourType, 0, 0, 0});
    putChunk(out, "IHDR", header);
    for (const Chunk& c : extra) putChunk(out, c.type, c.data);
    putChunk(out, "IDAT", storedZlib(rows));
    putChunk(out, "IEND", {});
    return out;
}

// Recomputes every chunk checksum that lies within the file, after a test has altered bytes.
inline void fixChecksums(Bytes& png) {
    std::size_t pos = 8;
    while (pos + 12 <= png.size()) {
        const std::uint32_t length = (std::uint32_t{png[pos]} << 24) |
                                     (std::uint32_t{png[pos + 1]} << 16) |
                                     (std::uint32_t{png[pos + 2]} << 8) | png[pos + 3];
        if (length > png.size() - pos - 12) return;
        const std::uint32_t crc = crc32(png.data() + pos + 4, std::size_t{length} + 4);
        for (int i = 0; i < 4; ++i) {
            png[pos + 8 + length + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        }
        pos += std::size_t{length} + 12;
    }
}

}  // namespace png_bytes
