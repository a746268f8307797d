// Reading and writing PNG files, and refusing the ones that are broken or hostile.
#include "render/image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "png_bytes.h"
#include "support/temp_dir.h"

namespace render {
namespace {

using png_bytes::Bytes;

// 5 x 3 (odd width, so decoded rows may be padded) with every alpha class.
Image testPicture() {
    Image image{5, 3, {}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Column 0 is clear, column 1 half-transparent and the rest opaque. Colour is kept
            // under alpha 0 as well, so a codec that blanked hidden colours would be noticed.
            // Pixel (2, 1) is 0xFF505A33: red 2 * 40 = 0x50, green 90 = 0x5A.
            const Colour alpha = x == 0 ? 0x00u : (x == 1 ? 0x80u : 0xFFu);
            image.pixels.push_back((alpha << 24) | (static_cast<Colour>(x * 40) << 16) |
                                   (static_cast<Colour>(y * 90) << 8) | 0x33u);
        }
    }
    return image;
}

// A file that cannot be opened gives an empty result, not an error.
Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class PngCodecTest : public ::testing::Test {
protected:
    // A PNG as the writer makes it, with real compressed data.
    Bytes writtenPng() {
        const std::string path = dir.file("written.png");
        // The ASSERT macros return without a value, so a function that returns Bytes has to use
        // EXPECT.
        EXPECT_TRUE(writePngFile(testPicture(), path));
        return readAll(path);
    }

    TempDir dir;
};

TEST_F(PngCodecTest, WrittenFileReadsBackPixelForPixel) {
    const std::string path = dir.file("picture.png");
    ASSERT_TRUE(writePngFile(testPicture(), path));
    const std::optional<Image> back = readPngFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, testPicture().pixels);
}

// Three ways to fail: no pixels at all, 3 pixels where 2 x 2 needs 4, and a sound picture whose
// target folder does not exist.
TEST_F(PngCodecTest, WriteRefusesImagesThatDoNotHoldTogether) {
    EXPECT_FALSE(writePngFile(Image{0, 0, {}}, dir.file("empty.png")));
    EXPECT_FALSE(writePngFile(Image{2, 2, {1, 2, 3}}, dir.file("short.png")));
    EXPECT_FALSE(writePngFile(testPicture(), dir.file("no/such/dir/x.png")));
}

// The rows are the raw scanlines before compression, each starting with its filter byte, and extra
// holds further chunks such as the palette. The expected pixels are ARGB, whatever order the file
// uses.
struct ColourTypeCase {
    const char* name;
    std::uint8_t depth, colourType;
    Bytes rows;
    std::vector<png_bytes::Chunk> extra;
    std::vector<Colour> expected;
};

class PngColourTypeTest : public ::testing::TestWithParam<ColourTypeCase> {};

TEST_P(PngColourTypeTest, DecodesToArgb) {
    const ColourTypeCase& c = GetParam();
    // Each case is 3 x 1, so rows holds one filter byte and then three pixels: 1 + 3 bytes for
    // 8-bit grey, 1 + 9 for rgb, 1 + 12 for rgba and 1 + 18 for 16-bit rgb.
    const Bytes png = png_bytes::make(3, 1, c.depth, c.colourType, c.rows, c.extra);
    const std::optional<Image> image = decodePng(png);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 1);
    EXPECT_EQ(image->pixels, c.expected);
}

// Palette entries without a tRNS value stay opaque: {0, 100} makes entry 0 clear, gives entry 1
// alpha 0x64 and leaves entry 2 at 0xFF. Grey is copied to all three colour bytes, so 128 becomes
// 0x808080. Samples of 16 bits come down to 8, so 0x1212 becomes 0x12.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngColourTypeTest,
    ::testing::Values(
        ColourTypeCase{"grey", 8, 0, {0, 0, 128, 255}, {}, {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}},
        ColourTypeCase{"rgb",
                       8,
                       2,
                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                       {},
                       {0xFF010203u, 0xFF040506u, 0xFF070809u}},
        ColourTypeCase{"rgba",
                       8,
                       6,
                       {0, 1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255},
                       {},
                       {0x00010203u, 0x80040506u, 0xFF070809u}},
        ColourTypeCase{"grey_alpha",
                       8,
                       4,
                       {0, 10, 0, 20, 64, 30, 255},
                       {},
                       {0x000A0A0Au, 0x40141414u, 0xFF1E1E1Eu}},
        // One fully transparent palette entry: the decoder may hand it over as a colour key.
        ColourTypeCase{"palette_key",
                       8,
                       3,
                       {0, 0, 1, 2},
                       {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", {0}}},
                       {0x00FF0000u, 0xFF00FF00u, 0xFF0000FFu}},
        ColourTypeCase{"palette_alpha",
                       8,
                       3,
                       {0, 0, 1, 2},
                       {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", {0, 100}}},
                       {0x00FF0000u, 0x6400FF00u, 0xFF0000FFu}},
        ColourTypeCase{"rgb16",
                       16,
                       2,
                       {0, 0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                        0xFF, 0xFF, 0xFF},
                       {},
                       {0xFF123456u, 0xFF000000u, 0xFFFFFFFFu}}),
    [](const ::testing::TestParamInfo<ColourTypeCase>& info) { return info.param.name; });

TEST_F(PngCodecTest, TruncatedFilesAreRefusedAtEveryCut) {
    const Bytes png = writtenPng();
    ASSERT_GT(png.size(), 60u);
    // The whole file must decode first. Otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(decodePng(png).has_value());
    // The loop stops one short of the full size, so even a file that lacks just its last checksum
    // byte has to be refused.
    for (std::size_t cut = 0; cut < png.size(); ++cut) {
        EXPECT_FALSE(decodePng(std::span(png.data(), cut)).has_value()) << "cut at " << cut;
    }
    // And through files, at a few of the cuts.
    for (std::size_t cut : {std::size_t{0}, std::size_t{8}, std::size_t{33}, png.size() / 2,
                            png.size() - 12, png.size() - 1}) {
        const std::string path = dir.Write(
            "cut.png", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_FALSE(readPngFile(path).has_value()) << "cut at " << cut;
    }
}

TEST_F(PngCodecTest, DamagedStructureIsRefused) {
    const Bytes good = png_bytes::make(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(decodePng(good).has_value());
    // This is where the image data chunk begins: its length is at 33 to 36, its type at 37 to 40
    // and its data from 41.
    const std::size_t idat = 8 + 25;  // signature, then IHDR of 13 bytes plus 12
    // Every call damages a fresh copy, so changes do not add up. Recomputing the checksums makes
    // sure that the change itself is refused and not merely a checksum that no longer matches.
    auto damaged = [&](auto change, bool fixChecksums) {
        Bytes png = good;
        change(png);
        if (fixChecksums) png_bytes::fixChecksums(png);
        return decodePng(png);
    };
    // Signature, a chunk length past the end, a huge length, a checksum, a chunk type.
    EXPECT_FALSE(damaged([](Bytes& p) { p[1] = 'Q'; }, false));
    // Chunk lengths are big-endian: idat + 3 is the lowest byte of the length, and idat, changed
    // next, is the highest.
    EXPECT_FALSE(damaged([&](Bytes& p) { p[idat + 3] += 40; }, false));
    EXPECT_FALSE(damaged([&](Bytes& p) { p[idat] = 0xFF; }, false));
    // Flips one bit in the second data byte and leaves the stored checksum alone, so the two
    // disagree.
    EXPECT_FALSE(damaged([&](Bytes& p) { p[idat + 9] ^= 0x01; }, false));
    // Chunk types consist of letters, so "1DAT" is invalid even though its checksum is right.
    EXPECT_FALSE(damaged([&](Bytes& p) { p[idat + 4] = '1'; }, true));
    // IHDR: zero width, a bit depth that does not exist, an unknown colour type.
    EXPECT_FALSE(damaged([](Bytes& p) { p[16] = p[17] = p[18] = p[19] = 0; }, true));
    EXPECT_FALSE(damaged([](Bytes& p) { p[24] = 7; }, true));
    EXPECT_FALSE(damaged([](Bytes& p) { p[25] = 5; }, true));
    // Image data damaged inside a sound structure: the decoder must fail, not hang.
    EXPECT_FALSE(damaged([&](Bytes& p) { p[idat + 8] = 0x00; }, true));
    // No IEND.
    EXPECT_FALSE(decodePng(std::span(good.data(), good.size() - 12)).has_value());
    // A palette image without its palette.
    EXPECT_FALSE(decodePng(png_bytes::make(1, 1, 8, 3, {0, 0})).has_value());
}

TEST_F(PngCodecTest, BytesFlippedUnderSoundChecksumsNeverHang) {
    const Bytes good = writtenPng();
    int decoded = 0, tried = 0;
    // Starting at 8 leaves the signature whole, since a file with a broken one would be refused
    // before the decoder got any further.
    for (std::size_t i = 8; i < good.size(); ++i) {
        // The masks flip the lowest bit, the highest bit and all eight bits of the byte.
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            Bytes png = good;
            png[i] ^= mask;
            png_bytes::fixChecksums(png);
            ++tried;
            const std::optional<Image> image = decodePng(png);
            if (image) {
                ++decoded;
                // A damaged file may still decode, perhaps with other dimensions, but the pixel
                // count must match the size it reports, or at() could read outside the vector.
                EXPECT_EQ(image->pixels.size(),
                          static_cast<std::size_t>(image->width) * image->height);
            }
        }
    }
    // Some flips only change pixel values and still decode; most break the file. That the
    // loop ends at all is the proof that none hangs.
    EXPECT_LT(decoded, tried);
}

TEST_F(PngCodecTest, DeclaredSizeIsBounded) {
    const Bytes tiny = {0, 0};
    EXPECT_FALSE(decodePng(png_bytes::make(100000, 100000, 8, 0, tiny)).has_value());
    // One pixel past the limit on a single side, so the area stays small and the bound on the side
    // is what matters. The next height, 0x80000000, does not fit a signed 32-bit int.
    EXPECT_FALSE(decodePng(png_bytes::make(kMaxImageSide + 1, 1, 8, 0, tiny)).has_value());
    EXPECT_FALSE(decodePng(png_bytes::make(1, 0x80000000u, 8, 0, tiny)).has_value());
    // One filter byte, then one grey byte per pixel. The first byte is set to 0, meaning no
    // filter, so the rest are plain samples of 7 and the last pixel decodes to 0xFF070707. This
    // shows that the limit itself is still accepted.
    Bytes wideRow(1 + kMaxImageSide, 7);
    wideRow[0] = 0;
    const std::optional<Image> widest = decodePng(png_bytes::make(kMaxImageSide, 1, 8, 0, wideRow));
    ASSERT_TRUE(widest.has_value());
    EXPECT_EQ(widest->width, kMaxImageSide);
    EXPECT_EQ(widest->at(kMaxImageSide - 1, 0), 0xFF070707u);
}

TEST_F(PngCodecTest, FilesThatAreNotPngsAreRefused) {
    EXPECT_FALSE(readPngFile(dir.file("missing.png")).has_value());
    EXPECT_FALSE(readPngFile(dir.file("")).has_value());  // the directory itself
    std::filesystem::create_directory(dir.file("folder.png"));
    EXPECT_FALSE(readPngFile(dir.file("folder.png")).has_value());
    EXPECT_FALSE(readPngFile(dir.Write("empty.png", {})).has_value());
    EXPECT_FALSE(readPngFile(dir.Write("text.png", Bytes{'h', 'e', 'l', 'l', 'o'})).has_value());
    // The device opens normally and reads as empty, so a successful open is not enough to accept a
    // path.
    EXPECT_FALSE(readPngFile("/dev/null").has_value());
}

TEST_F(PngCodecTest, FileSizeIsBounded) {
    // A sound PNG followed by junk: only the size bound refuses it.
    Bytes png = writtenPng();
    // The unpadded file must be accepted first, which shows that the later refusal comes from the
    // size alone.
    const std::string fits = dir.Write("fits.png", png);
    EXPECT_TRUE(readPngFile(fits).has_value());
    // The padding comes after IEND, where the decoder ignores it. One byte over the limit is
    // refused, and exactly the limit, tried last, is accepted.
    png.resize(kMaxPngFileBytes + 1, 0);
    EXPECT_FALSE(readPngFile(dir.Write("big.png", png)).has_value());
    png.resize(kMaxPngFileBytes);
    EXPECT_TRUE(readPngFile(dir.Write("just.png", png)).has_value());
}

}  // namespace
}  // namespace render
