// Sending the display only the rows a frame changed.
#include "platform/changed_rows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int kWidth = 5;
constexpr int kHeight = 6;
// The target's rows are longer than the picture's, as a window surface's may be.
constexpr std::size_t kPitch = 7;
constexpr Pixel kPadding = 0xDEADBEEFu;

struct Frames {
    std::vector<Pixel> from = std::vector<Pixel>(kWidth * kHeight, 0xFF000000u);
    std::vector<Pixel> to = std::vector<Pixel>(kPitch * kHeight, 0xFF000000u);

    Frames() {
        for (std::size_t y = 0; y < kHeight; ++y) {
            for (std::size_t x = kWidth; x < kPitch; ++x) to[y * kPitch + x] = kPadding;
        }
    }
    void changeSource(int x, int y) { from[static_cast<std::size_t>(y * kWidth + x)] ^= 0xFFu; }
    std::vector<RowRun> copy() {
        std::vector<RowRun> runs{{99, 99}};  // replaced, not added to
        copyChangedRows(from.data(), kWidth, kHeight, to.data(), kPitch, runs);
        return runs;
    }
    bool targetShowsSource() const {
        for (std::size_t y = 0; y < kHeight; ++y) {
            for (std::size_t x = 0; x < kPitch; ++x) {
                const Pixel want = x < kWidth ? from[y * kWidth + x] : kPadding;
                if (to[y * kPitch + x] != want) return false;
            }
        }
        return true;
    }
};

TEST(ChangedRowsTest, CopiesAndListsRunsOfChangedRows) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> changedPixels;  // (x, y)
        std::vector<RowRun> runs;
    } cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel in the first row", {{0, 0}}, {{0, 1}}},
        {"the last pixel of the last row", {{kWidth - 1, kHeight - 1}}, {{kHeight - 1, 1}}},
        {"adjacent rows make one run", {{2, 1}, {0, 2}, {4, 3}}, {{1, 3}}},
        {"a row between splits the runs", {{1, 0}, {1, 1}, {3, 3}}, {{0, 2}, {3, 1}}},
        {"every row", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 5}}, {{0, kHeight}}},
    };
    for (const auto& c : cases) {
        Frames frames;
        for (const auto& [x, y] : c.changedPixels) frames.changeSource(x, y);
        EXPECT_EQ(frames.copy(), c.runs) << c.what;
        EXPECT_TRUE(frames.targetShowsSource()) << c.what;
        // The target now agrees, so the same frame again changes nothing.
        EXPECT_EQ(frames.copy(), std::vector<RowRun>{}) << c.what;
    }
}

TEST(ChangedRowsTest, RowsThatDifferOnlyInTheTargetAreMendedToo) {
    // What counts is what the target holds, not what was copied last time: a row spoilt
    // there is sent again.
    Frames frames;
    frames.to[3 * kPitch + 2] = 0xFF123456u;
    EXPECT_EQ(frames.copy(), (std::vector<RowRun>{{3, 1}}));
    EXPECT_TRUE(frames.targetShowsSource());
}

TEST(ChangedRowsTest, EmptyPictureCopiesNothing) {
    Frames frames;
    std::vector<RowRun> runs{{1, 1}};
    copyChangedRows(frames.from.data(), 0, kHeight, frames.to.data(), kPitch, runs);
    EXPECT_TRUE(runs.empty());
    copyChangedRows(frames.from.data(), kWidth, 0, frames.to.data(), kPitch, runs);
    EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace platform
