// The free functions the game calls: start-up and shutdown, keys, clock and image handles.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/canvas.h"
#include "platform/headless_backend.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

constexpr Colour kBlack = 0xFF000000u;

// A backend that cannot open, like a machine without a display.
class UnopenableBackend final : public Backend {
public:
    bool open() override {
        ++opens;
        return false;
    }
    void close() override { ++closes; }
    bool processMessages() override { return true; }
    HeldInputs held() const override { return {KeySet::all(), PadSet::all()}; }
    KeySet pressed() const override { return KeySet::all(); }
    int nowMs() override { return 77; }
    void present(const Canvas&) override { ++presents; }

    int opens = 0, closes = 0, presents = 0;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Image dot{2, 2, {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}};
        ASSERT_TRUE(writePngFile(dot, picture));
    }
    void TearDown() override { shutDown(); }

    // Draws the image at the origin of a cleared canvas and tells whether anything appeared.
    static bool draws(int image) {
        clearScreen();
        drawImage(0, 0, image);
        return canvas().pixel(0, 0) != kBlack;
    }

    TempDir dir;
    const std::string picture = dir.file("dot.png");
    HeadlessBackend backend;
};

TEST_F(PlatformTest, StartUpOpensAndShutDownClosesTheBackend) {
    ASSERT_TRUE(startUp(backend));
    EXPECT_TRUE(backend.isOpen());
    shutDown();
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(backend.closeCount(), 1);
    shutDown();  // nothing open: nothing happens
    EXPECT_EQ(backend.closeCount(), 1);
}

TEST_F(PlatformTest, WithoutABackendEverythingHasItsQuietDefault) {
    UnopenableBackend broken;
    EXPECT_FALSE(startUp(broken));
    EXPECT_EQ(broken.opens, 1);
    EXPECT_FALSE(processMessages());
    EXPECT_EQ(heldInputs(), HeldInputs{});
    EXPECT_TRUE(pressedKeys().empty());
    EXPECT_EQ(nowMs(), 0);
    present();
    EXPECT_EQ(broken.presents, 0);
    shutDown();
    EXPECT_EQ(broken.closes, 0);
    // Drawing still lands on the canvas.
    fillBox(0, 0, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(canvas().pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(PlatformTest, KeysClockAndPresentGoToTheBackend) {
    ASSERT_TRUE(startUp(backend));
    const HeldInputs held{KeySet{PhysicalKey::KeyZ}, PadSet{PadControl::StickUp}};
    backend.hold(held);
    backend.tapKey(PhysicalKey::Digit8);
    ASSERT_TRUE(processMessages());
    EXPECT_EQ(heldInputs(), held);
    EXPECT_EQ(pressedKeys(), KeySet{PhysicalKey::Digit8});
    backend.holdKeys(KeySet{PhysicalKey::ArrowUp});
    ASSERT_TRUE(processMessages());
    EXPECT_EQ(heldInputs().keys, KeySet{PhysicalKey::ArrowUp});
    EXPECT_TRUE(pressedKeys().empty());

    const int first = nowMs();
    EXPECT_EQ(nowMs(), first + 1);
    present();
    present();
    EXPECT_EQ(backend.framesPresented(), 2);
}

TEST_F(PlatformTest, StartUpBeginsWithFullBrightnessAndNoBlending) {
    setBrightness(0, 0, 0);
    setBlend(BlendMode::InverseSource, 255);
    ASSERT_TRUE(startUp(backend));
    fillBox(0, 0, 1, 1, 0xFF123456u);
    EXPECT_EQ(canvas().pixel(0, 0), 0xFF123456u);
}

TEST_F(PlatformTest, ImagesLoadDrawAndRelease) {
    ASSERT_TRUE(startUp(backend));
    const int image = loadImage(picture);
    ASSERT_NE(image, kNoImage);
    EXPECT_TRUE(draws(image));
    clearScreen();
    drawImage(0.6f, 0.4f, image);
    EXPECT_EQ(canvas().pixel(0, 0), kBlack);
    EXPECT_EQ(canvas().pixel(1, 0), 0xFFFF0000u);
    clearScreen();
    drawImageTransformed(1.0f, 1.0f, 1.0, 0.0, image, true);
    EXPECT_EQ(canvas().pixel(1, 1), 0xFFFF0000u);

    releaseImage(image);
    EXPECT_FALSE(draws(image));
    releaseImage(image);
    EXPECT_FALSE(draws(kNoImage));
    EXPECT_FALSE(draws(loadImage(dir.file("missing.png"))));
}

TEST_F(PlatformTest, CellsComeThroughTheFreeFunction) {
    ASSERT_TRUE(startUp(backend));
    int cells[2] = {0, 0};
    ASSERT_TRUE(loadImageCells(picture, 2, 2, 1, 1, 2, cells));
    EXPECT_TRUE(draws(cells[0]));
    EXPECT_TRUE(draws(cells[1]));
    releaseAllImages();
    EXPECT_FALSE(draws(cells[0]));
    EXPECT_FALSE(draws(cells[1]));
}

TEST_F(PlatformTest, ShutDownReleasesAndStaleHandlesStayDeadAfterARestart) {
    ASSERT_TRUE(startUp(backend));
    const int old = loadImage(picture);
    ASSERT_TRUE(draws(old));
    shutDown();
    EXPECT_FALSE(draws(old));
    releaseImage(old);  // after shutdown, as the game world does at exit: harmless

    ASSERT_TRUE(startUp(backend));
    const int fresh = loadImage(picture);
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(draws(fresh));
    EXPECT_FALSE(draws(old));
    releaseImage(old);
    EXPECT_TRUE(draws(fresh));
}

TEST_F(PlatformTest, StartingAgainWhileOpenClosesTheFirstBackend) {
    HeadlessBackend second;
    ASSERT_TRUE(startUp(backend));
    ASSERT_TRUE(startUp(second));
    EXPECT_FALSE(backend.isOpen());
    EXPECT_TRUE(second.isOpen());
    shutDown();
    EXPECT_FALSE(second.isOpen());
}

struct ElapsedCase {
    int now, since, expected;
};

TEST(ElapsedMsTest, WrapsAroundWithoutOverflow) {
    static_assert(elapsedMs(INT_MIN + 5, INT_MAX - 10) == 16);
    const ElapsedCase cases[] = {{10, 5, 5},
                                 {5, 10, -5},
                                 {INT_MIN + 5, INT_MAX - 10, 16},
                                 {0, INT_MIN, INT_MIN},
                                 {INT_MAX, INT_MIN, -1},
                                 {INT_MIN, INT_MAX, 1},
                                 {-3, -20, 17}};
    for (const ElapsedCase& c : cases) {
        EXPECT_EQ(elapsedMs(c.now, c.since), c.expected) << c.now << " - " << c.since;
    }
}

}  // namespace
}  // namespace platform
