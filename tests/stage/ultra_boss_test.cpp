/*
 * Follows a boss from its 16-frame appearance into the fight and checks what it draws by reading
 * pixels back from the screen. Update counts the appearance down, and Draw paints the image and
 * the white disc to match. DrawOverlay paints the hit-point gauge and, once the fight has begun,
 * also lengthens it by a step per call until it is full, so the number of overlay calls matters as
 * well as that of updates. The last test covers what the stage sees when its world goes away.
 */
#include "stage/ultra_boss.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "render/draw.h"
#include "render/image.h"
#include "shell/palette.h"
#include "stage_test_objects.h"
#include "support/fake_stage.h"
#include "support/headless_game.h"

namespace {

using stage_test::PixelAt;
using stage_test::RunLength;

// Where the boss's centre lands on the screen.
constexpr int kCentreX = 480;
// The screen shows the world 64 pixels further down: 208 + 64.
constexpr int kCentreY = 272;

class UltraBossTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeWorld();
    }

    // A boss owned by the world, as the stage makes it.
    UltraBoss& AddBoss(int graphic = render::kNoImage) {
        auto boss =
            std::make_unique<UltraBoss>(gameWorld->stage.get(), graphic, &gameWorld->stage->random);
        // Taken before the move below empties the pointer. The move hands over ownership without
        // relocating the boss, so the reference holds for as long as the world keeps it.
        UltraBoss& ref = *boss;
        gameWorld->AddEnemy(std::move(boss));
        return ref;
    }

    static void RunAppearing(UltraBoss& boss) {
        for (int frame = 0; frame < 16; ++frame) EXPECT_FALSE(boss.Update());
    }

    // Yellow is neither the disc's white nor the gauge's black, so the ends of both can be found.
    // A cleared screen is black and would hide the gauge.
    static void PaintField() { render::fillBox(0, 0, 640, 480, palette[PaletteIndex::Yellow]); }
};

TEST_F(UltraBossTest, StartsAppearingAtItsPostWithFullHitPoints) {
    const UltraBoss& boss = AddBoss();
    EXPECT_EQ(boss.position, (Vec3{480.0f, 208.0f, 0.0f}));
    EXPECT_EQ(boss.hitPoints, 1248u);
    EXPECT_EQ(boss.GetPhase(), BossPhase::Appearing);
    EXPECT_EQ(boss.GetTimer(), 16);
    EXPECT_EQ(boss.GetGaugeFill(), 0);
    EXPECT_EQ(boss.GetHelper(0), nullptr);
    EXPECT_EQ(boss.GetRadius(), 16.0);
    Vec3 corner1;
    Vec3 corner2;
    boss.GetHitBox(corner1, corner2);
    EXPECT_EQ(corner1, (Vec3{448.0f, 176.0f, 0.0f}));
    EXPECT_EQ(corner2, (Vec3{512.0f, 240.0f, 0.0f}));
}

TEST_F(UltraBossTest, AppearingDiscGrowsThenShrinksOverTheImage) {
    UltraBoss& boss = AddBoss();
    // Radii drawn after updates 1 to 15: 4 .. 28 growing, then 32 .. 4 shrinking.
    for (int update = 1; update <= 15; ++update) {
        SCOPED_TRACE(update);
        EXPECT_FALSE(boss.Update());
        EXPECT_EQ(boss.GetTimer(), 16 - update);
        // Painted anew for each radius, since the larger disc of the frame before would show
        // around a shrinking one.
        PaintField();
        boss.Draw();
        boss.DrawOverlay();
        // Growing radii are 4 times the updates done and shrinking ones 4 times the timer: update
        // 7 gives 28, update 8 gives 32 and update 15 gives 4.
        const int radius = update <= 7 ? 4 * update : 4 * (16 - update);
        EXPECT_EQ(RunLength(kCentreX, kCentreY, 1, 0, palette[PaletteIndex::White]) - 1, radius);
        EXPECT_EQ(RunLength(kCentreX, kCentreY, -1, 0, palette[PaletteIndex::White]) - 1, radius);
        EXPECT_EQ(RunLength(kCentreX, kCentreY, 0, 1, palette[PaletteIndex::White]) - 1, radius);
        EXPECT_EQ(RunLength(kCentreX, kCentreY, 0, -1, palette[PaletteIndex::White]) - 1, radius);
        // No gauge while appearing.
        EXPECT_EQ(PixelAt(615, 64), palette[PaletteIndex::Yellow]);
        EXPECT_EQ(boss.GetGaugeFill(), 0);
    }
    // The sixteenth update starts the fight: no disc any more.
    EXPECT_FALSE(boss.Update());
    EXPECT_EQ(boss.GetPhase(), BossPhase::WideFan);
    EXPECT_EQ(boss.GetTimer(), 0);
    PaintField();
    boss.Draw();
    EXPECT_EQ(PixelAt(kCentreX, kCentreY), palette[PaletteIndex::Yellow]);
}

// A 32 x 32 picture: a dark left half and an orange right half.
class UltraBossImageTest : public UltraBossTest {
protected:
    static constexpr render::Colour kLeft = 0xFF204060u;
    static constexpr render::Colour kRight = 0xFFC08010u;
    static constexpr render::Colour Inverted(render::Colour c) {
        // Flips the 24 colour bits and keeps alpha full: 0xFF204060 becomes 0xFFDFBF9F.
        return 0xFF000000u | (~c & 0x00FFFFFFu);
    }

    void SetUp() override {
        UltraBossTest::SetUp();
        render::Image image{32, 32, {}};
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) image.pixels.push_back(x < 16 ? kLeft : kRight);
        }
        // A file of this test's own: the suite's tests run side by side, and Windows refuses to
        // remove a file that another test has open.
        path = ::testing::TempDir() + "vantel_boss_image_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // picture that was not written.
        ASSERT_TRUE(render::writePngFile(image, path));
        graphic = render::loadImage(path);
    }

    void TearDown() override {
        std::error_code ignored;
        // The overload with an error_code reports a failed removal instead of throwing, so the
        // base TearDown still runs.
        std::filesystem::remove(path, ignored);
        UltraBossTest::TearDown();
    }

    std::string path;
    int graphic = render::kNoImage;
};

TEST_F(UltraBossImageTest, ImageIsDrawnInvertedTwiceAsLargeAndMirrored) {
    UltraBoss& boss = AddBoss(graphic);
    RunAppearing(boss);
    render::clearScreen();
    boss.Draw();
    // 64 x 64 on the screen, centred on (480, 272): x 448..511, y 240..303.
    EXPECT_EQ(PixelAt(450, 250), Inverted(kRight));
    EXPECT_EQ(PixelAt(509, 300), Inverted(kLeft));
    EXPECT_EQ(PixelAt(447, 272), palette[PaletteIndex::Black]);
    EXPECT_EQ(PixelAt(512, 272), palette[PaletteIndex::Black]);
    EXPECT_EQ(PixelAt(480, 239), palette[PaletteIndex::Black]);
    EXPECT_EQ(PixelAt(480, 304), palette[PaletteIndex::Black]);
    // Drawing goes back to normal afterwards.
    render::fillBox(0, 0, 10, 10, palette[PaletteIndex::Red]);
    EXPECT_EQ(PixelAt(5, 5), palette[PaletteIndex::Red]);
}

TEST_F(UltraBossImageTest, ImageAppearsUnderTheDiscOnlyInTheSecondHalfOfAppearing) {
    UltraBoss& boss = AddBoss(graphic);
    for (int update = 1; update <= 15; ++update) {
        boss.Update();
        render::clearScreen();
        boss.Draw();
        SCOPED_TRACE(update);
        // This pixel lies 30 left of the centre and 22 above it, about 37 pixels away and so
        // beyond the disc's largest radius of 32. White at the centre shows that the disc is drawn
        // over the image.
        EXPECT_EQ(PixelAt(450, 250), update >= 8 ? Inverted(kRight) : palette[PaletteIndex::Black]);
        EXPECT_EQ(PixelAt(kCentreX, kCentreY), palette[PaletteIndex::White]);
    }
}

TEST_F(UltraBossTest, GaugeFillsInWhateverTheHitPoints) {
    UltraBoss& boss = AddBoss();
    RunAppearing(boss);
    // Three hit points alone would give a bar of one pixel, so the long bars below can come from
    // the filling alone. From y 64, 104 steps of 4 pixels reach 480.
    boss.hitPoints = 3;
    for (int frame = 1; frame <= 104; ++frame) {
        PaintField();
        boss.DrawOverlay();
        EXPECT_EQ(boss.GetGaugeFill(), frame);
        ASSERT_EQ(RunLength(615, 64, 0, 1, palette[PaletteIndex::Black]), 4 * frame) << frame;
    }
    // Full length reaches the bottom of the screen exactly.
    EXPECT_EQ(PixelAt(615, 479), palette[PaletteIndex::Black]);
    // The next call leaves the fill at 104 and goes over to the hit points' length, 3 / 3 = 1.
    PaintField();
    boss.DrawOverlay();
    EXPECT_EQ(boss.GetGaugeFill(), 104);
    EXPECT_EQ(RunLength(615, 64, 0, 1, palette[PaletteIndex::Black]), 1);
}

TEST_F(UltraBossTest, FilledGaugeShowsAPixelPerThreeHitPoints) {
    UltraBoss& boss = AddBoss();
    RunAppearing(boss);
    for (int frame = 0; frame < 104; ++frame) boss.DrawOverlay();
    struct Case {
        std::uint32_t hitPoints;
        int height;
    };
    // The division by three rounds down: 832 gives 277, and 2 hit points leave no bar at all. The
    // full 1248 gives 416, the same as 104 fill steps, so an unhurt boss's bar does not jump when
    // the filling ends.
    for (const Case c :
         {Case{1248, 416}, Case{832, 277}, Case{416, 138}, Case{5, 1}, Case{2, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.hitPoints);
        boss.hitPoints = c.hitPoints;
        PaintField();
        boss.DrawOverlay();
        EXPECT_EQ(RunLength(615, 64, 0, 1, palette[PaletteIndex::Black]), c.height);
        if (c.height > 0) {
            // Thirty pixels wide: x 600..629.
            EXPECT_EQ(PixelAt(600, 64), palette[PaletteIndex::Black]);
            EXPECT_EQ(PixelAt(629, 64), palette[PaletteIndex::Black]);
            EXPECT_EQ(PixelAt(599, 64), palette[PaletteIndex::Yellow]);
            EXPECT_EQ(PixelAt(630, 64), palette[PaletteIndex::Yellow]);
        }
    }
}

TEST_F(UltraBossTest, LosingTheWorldWithTheBossAliveFinishesTheLivingStage) {
    // What the stage saw of its own end, kept here to be read after it is gone.
    int finishes = 0;
    bool gone = false;
    bool finishedWhileGone = false;
    // Replaces the world made in SetUp. The hooks hold references to the locals above, so this
    // world must be gone before the function returns, which the reset below sees to.
    MakeWorld(std::make_unique<UnitBase>(),
              std::make_unique<testing_support::FakeStage>(testing_support::FakeStageHooks{
                  .finish =
                      [&] {
                          ++finishes;
                          // Keeps an earlier true, so a single late call is enough to fail the
                          // test.
                          finishedWhileGone = finishedWhileGone || gone;
                      },
                  .destroyed = [&] { gone = true; }}));
    AddBoss();
    EXPECT_EQ(finishes, 0);
    gameWorld.reset();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(finishedWhileGone);
    EXPECT_TRUE(gone);
}

}  // namespace
