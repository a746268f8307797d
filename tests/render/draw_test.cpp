// The drawing and image functions the game calls, on the one canvas and image table.
#include "render/draw.h"

#include <gtest/gtest.h>

#include <string>

#include "render/canvas.h"
#include "render/image.h"
#include "support/temp_dir.h"

namespace render {
namespace {

constexpr Colour kBlack = 0xFF000000u;

// The canvas and image table outlive a single test, so each test starts from a reset canvas and
// ends by releasing its images. The red 2 x 2 picture stands out from the black background at
// whichever pixel is read.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Image dot{2, 2, {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}};
        ASSERT_TRUE(writePngFile(dot, picture));
        resetCanvas();
    }
    void TearDown() override { releaseAllImages(); }

    // Draws the image at the origin of a cleared canvas and tells whether anything appeared.
    static bool draws(int image) {
        // Clearing first keeps an earlier drawing from counting. Only pixel (0, 0) is read, so the
        // image needs a visible, non-black pixel there.
        clearScreen();
        drawImage(0, 0, image);
        return canvas().pixel(0, 0) != kBlack;
    }

    // Members are built in declaration order, so dir must stay above picture, whose path is made
    // from it.
    TempDir dir;
    const std::string picture = dir.file("dot.png");
};

TEST_F(DrawTest, ResetCanvasBeginsWithFullBrightnessNoBlendingAndBlack) {
    fillBox(0, 0, 1, 1, 0xFFFFFFFFu);
    // Zero brightness and an inverse blend are left behind on purpose. If either survived the
    // reset, the second fill would not come out as exactly 0xFF123456.
    setBrightness(0, 0, 0);
    setBlend(BlendMode::InverseSource, 255);
    resetCanvas();
    EXPECT_EQ(canvas().pixel(0, 0), kBlack);
    fillBox(0, 0, 1, 1, 0xFF123456u);
    EXPECT_EQ(canvas().pixel(0, 0), 0xFF123456u);
}

TEST_F(DrawTest, ImagesLoadDrawAndRelease) {
    const int image = loadImage(picture);
    ASSERT_NE(image, kNoImage);
    EXPECT_TRUE(draws(image));
    clearScreen();
    drawImage(0.6f, 0.4f, image);
    // Positions go to the nearest pixel: 0.6 becomes 1 and 0.4 becomes 0, so column 0 stays black
    // and the image starts at (1, 0).
    EXPECT_EQ(canvas().pixel(0, 0), kBlack);
    EXPECT_EQ(canvas().pixel(1, 0), 0xFFFF0000u);
    clearScreen();
    drawImageTransformed(1.0f, 1.0f, 1.0, 0.0, image, true);
    EXPECT_EQ(canvas().pixel(1, 1), 0xFFFF0000u);

    releaseImage(image);
    EXPECT_FALSE(draws(image));
    // Releasing the same handle again must do nothing.
    releaseImage(image);
    EXPECT_FALSE(draws(kNoImage));
    EXPECT_FALSE(draws(loadImage(dir.file("missing.png"))));
}

TEST_F(DrawTest, CellsComeThroughTheFreeFunction) {
    int cells[2] = {0, 0};
    // Two cells of 1 x 1 in one row take just the top two pixels of the picture, both red.
    ASSERT_TRUE(loadImageCells(picture, 2, 2, 1, 1, 2, cells));
    EXPECT_TRUE(draws(cells[0]));
    EXPECT_TRUE(draws(cells[1]));
    releaseAllImages();
    EXPECT_FALSE(draws(cells[0]));
    EXPECT_FALSE(draws(cells[1]));
}

TEST_F(DrawTest, StaleHandlesStayDeadAfterReleasingAll) {
    const int old = loadImage(picture);
    ASSERT_TRUE(draws(old));
    releaseAllImages();
    EXPECT_FALSE(draws(old));
    releaseImage(old);  // after the game's end, as the game world does at exit: harmless

    // The new handle must differ from the old one. Otherwise a holder of the stale handle could
    // draw or release the new image.
    const int fresh = loadImage(picture);
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(draws(fresh));
    EXPECT_FALSE(draws(old));
    releaseImage(old);
    EXPECT_TRUE(draws(fresh));
}

}  // namespace
}  // namespace render
