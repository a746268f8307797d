// The handle table: loading, cutting into cells, releasing, and handles that never come back.
#include "render/image_table.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/data_path.h"
#include "png_bytes.h"
#include "support/temp_dir.h"

namespace render {
namespace {

// 6 x 4, each pixel naming its own position, so that every cell's content is checkable.
Image gridPicture() {
    Image image{6, 4, {}};
    for (int y = 0; y < 4; ++y) {
        // The column goes into the green byte and the row into the blue one, so pixel (5, 3) is
        // 0xFF000503. Pixels are appended row by row, the order in which Image stores them.
        for (int x = 0; x < 6; ++x) image.pixels.push_back(0xFF000000u | (x << 8) | y);
    }
    return image;
}

// The sheet is written afresh for each test. The handle array has eight slots, more than the
// largest cell count asked for here, so a test can also look at slots that should stay untouched.
class ImageTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writePngFile(gridPicture(), sheet)); }

    TempDir dir;
    // Built from dir, so it has to be declared after it.
    const std::string sheet = dir.file("sheet.png");
    ImageTable table;
    std::array<int, 8> handles{};
};

TEST_F(ImageTableTest, LoadsAFile) {
    const int handle = table.load(sheet);
    ASSERT_NE(handle, kNoImage);
    const Sprite* sprite = table.find(handle);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image().pixels, gridPicture().pixels);
    // Every pixel of the grid has alpha 0xFF, so the sprite must report itself opaque.
    EXPECT_TRUE(sprite->opaque());
}

TEST_F(ImageTableTest, UnreadableFilesGiveTheEmptyHandle) {
    std::filesystem::create_directory(dir.file("folder"));
    // The corrupt file has only the first four bytes of the PNG signature right. The huge one
    // declares 100000 x 100000 pixels but carries two bytes of row data, so its header cannot be
    // taken at its word.
    for (const std::string& path :
         {dir.file("missing.png"), dir.file("folder"),
          dir.Write("corrupt.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8, 9}),
          dir.Write("huge.png", png_bytes::make(100000, 100000, 8, 0, {0, 0}))}) {
        EXPECT_EQ(table.load(path), kNoImage) << path;
    }
    EXPECT_EQ(table.find(kNoImage), nullptr);
    // A refused file must not leave an entry behind in the table.
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(ImageTableTest, CutsCellsLeftToRightThenTopToBottom) {
    // Five cells of 2 x 2 from a grid of 3 across and 2 down.
    ASSERT_TRUE(table.loadCells(sheet, 5, 3, 2, 2, 2, handles.data()));
    for (int i = 0; i < 5; ++i) {
        const Sprite* cell = table.find(handles[static_cast<std::size_t>(i)]);
        ASSERT_NE(cell, nullptr) << "cell " << i;
        ASSERT_EQ(cell->width(), 2);
        ASSERT_EQ(cell->height(), 2);
        // The column is the remainder and the row the quotient of dividing by 3 across. Cell 4 has
        // column 1 and row 1, so it starts at (2, 2) in the sheet.
        const int left = (i % 3) * 2, top = (i / 3) * 2;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(cell->image().at(x, y), gridPicture().at(left + x, top + y))
                    << "cell " << i << " pixel " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(handles[5], 0);  // only `count` handles are written
    // A set drops duplicates, so a size of 5 proves that the five handles differ.
    EXPECT_EQ(std::set<int>(handles.begin(), handles.begin() + 5).size(), 5u);
}

TEST_F(ImageTableTest, CellsThatDoNotFitGiveEmptyHandles) {
    struct Case {
        const char* why;
        int count, across, down, w, h;
    };
    // The sheet is 6 x 4. Four cells of 2 need a width of 8, three rows of 2 need a height of 6,
    // and 7 cells exceed a grid of 3 x 2. In the last case 2^30 * 2^30 is 2^60, which would wrap
    // to 0 in 32 bits and seem to fit, so the check must not overflow.
    const Case cases[] = {{"too wide", 4, 4, 1, 2, 2},
                          {"too high", 3, 1, 3, 2, 2},
                          {"more cells than grid", 7, 3, 2, 2, 2},
                          {"no columns", 1, 0, 1, 2, 2},
                          {"no rows", 1, 1, 0, 2, 2},
                          {"empty cells", 2, 2, 1, 0, 2},
                          {"negative height", 2, 2, 1, 2, -1},
                          {"grid overflows", 2, 1 << 30, 4, 1 << 30, 1}};
    for (const Case& c : cases) {
        // The filler is neither kNoImage nor a handle from the table, so a slot that the failed
        // call did not write shows up.
        handles.fill(12345);
        EXPECT_FALSE(table.loadCells(sheet, c.count, c.across, c.down, c.w, c.h, handles.data()))
            << c.why;
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(handles[static_cast<std::size_t>(i)], kNoImage) << c.why;
        }
    }
    handles.fill(12345);
    EXPECT_FALSE(table.loadCells(dir.file("missing.png"), 2, 2, 1, 2, 2, handles.data()));
    EXPECT_EQ(handles[0], kNoImage);
    EXPECT_EQ(handles[1], kNoImage);
    // Asking for no cells at all, or giving no place to put the handles, is refused as well.
    EXPECT_FALSE(table.loadCells(sheet, 0, 1, 1, 1, 1, handles.data()));
    EXPECT_FALSE(table.loadCells(sheet, 1, 1, 1, 1, 1, nullptr));
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(ImageTableTest, ReleasingTwiceOrUnknownHandlesDoesNothing) {
    // Loading one file twice gives two separate entries, so releasing the first must leave the
    // second in place.
    const int first = table.load(sheet), second = table.load(sheet);
    table.release(first);
    table.release(first);
    table.release(kNoImage);
    table.release(987654);
    EXPECT_EQ(table.find(first), nullptr);
    EXPECT_NE(table.find(second), nullptr);
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(ImageTableTest, HandlesAreNeverReused) {
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        const int handle = table.load(sheet);
        // Two cells of 3 x 4 cover the 6 x 4 sheet exactly. Handles from whole files and from
        // cells go into the same set, so they must not collide with each other either.
        ASSERT_TRUE(table.loadCells(sheet, 2, 2, 1, 3, 4, handles.data()));
        EXPECT_TRUE(seen.insert(handle).second);
        EXPECT_TRUE(seen.insert(handles[0]).second);
        EXPECT_TRUE(seen.insert(handles[1]).second);
        // One handle is released singly and the rest all at once, so neither way may make a number
        // available again. Three rounds give nine different handles.
        table.release(handle);
        table.releaseAll();
        EXPECT_EQ(table.size(), 0u);
    }
    EXPECT_EQ(seen.count(kNoImage), 0u);
}

// What the player is told about an image the game cannot load: the file, why, and for a data
// path the folders it was looked for in; once per file.
class ImageProblemTest : public ImageTableTest {
protected:
    std::vector<std::string> heard;
    // The callback appends to heard, so heard is declared first and outlives this table. The
    // inherited table has no listener.
    ImageTable told{[this](const std::string& message) { heard.push_back(message); }};
};

TEST_F(ImageProblemTest, SaysWhichFileFailedAndWhy) {
    std::vector<std::uint8_t> cut = png_bytes::make(2, 2, 8, 0, {0, 1, 2, 0, 3, 4});
    // The last 20 bytes are the 12 of IEND, the 4 of the image data checksum and the final 4 of
    // the compressed data. The signature and header stay whole, so the message speaks of damage
    // and not of a file that is no PNG.
    cut.resize(cut.size() - 20);
    std::filesystem::create_directory(dir.file("folder"));
#ifndef _WIN32  // Windows has no devices in its file system
    // The link leads to a device that yields zeros without end, so the loader has to judge what
    // the link points to before reading it.
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.png"));
#endif
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {dir.file("missing.png"), "not found"},
        {dir.file("folder"), "not a regular file"},
#ifndef _WIN32
        {dir.file("zero.png"), "not a regular file"},
#endif
        {dir.Write("empty.png", {}), "not a PNG file"},
        {dir.Write("text.png", {'h', 'e', 'l', 'l', 'o'}), "not a PNG file"},
        {dir.Write("cut.png", cut), "truncated or damaged PNG data"},
    };
    for (const Case& c : cases) {
        // Each case has its own path, so reporting once per file silences none of them. Clearing
        // leaves just the message of this case.
        heard.clear();
        EXPECT_EQ(told.load(c.path), kNoImage) << c.path;
        ASSERT_EQ(heard.size(), 1u) << c.path;
        EXPECT_EQ(heard[0], "cannot load image " + c.path + ": " + c.why);
    }
    heard.clear();
    EXPECT_NE(told.load(sheet), kNoImage);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ImageProblemTest, ADataPathNamesTheFoldersItWasLookedForIn) {
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir.file(""));
    // Read back after the change instead of taken from dir, because the system may spell the same
    // folder differently, for example with links resolved.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(told.load("data/img/Nowhere.png"), kNoImage);
    // The working directory belongs to the whole process. It is put back before the assertions,
    // since a failing ASSERT_EQ leaves the test at once and later tests would run in the wrong
    // folder.
    std::filesystem::current_path(home);
    ASSERT_EQ(heard.size(), 1u);
    std::string expected = "cannot load image data/img/Nowhere.png: not found (looked in " + here;
    // The working directory comes first, then the data roots in their own order, separated by
    // commas. Empty roots are left out of the message.
    for (const auto& root : platform::dataRoots()) {
        if (!root.empty()) expected += ", " + root.string();
    }
    EXPECT_EQ(heard[0], expected + ")");
}

TEST_F(ImageProblemTest, EachFileIsReportedOnce) {
    const std::string missing = dir.file("missing.png");
    EXPECT_EQ(told.load(missing), kNoImage);
    EXPECT_EQ(told.load(missing), kNoImage);
    // load and loadCells share the memory of what was reported, so the third failure on this path
    // stays silent too.
    EXPECT_FALSE(told.loadCells(missing, 2, 2, 1, 2, 2, handles.data()));
    EXPECT_EQ(heard.size(), 1u);
    // A picture too small for the cells asked of it is a problem of its own.
    EXPECT_FALSE(told.loadCells(sheet, 2, 2, 1, 4, 4, handles.data()));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1],
              "cannot load image " + sheet + ": a 6 x 4 picture is too small for its cells");
    // Nobody listening is fine too.
    EXPECT_EQ(table.load(missing), kNoImage);
}

}  // namespace
}  // namespace render
