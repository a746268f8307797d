// The frames the benchmarks measure are the game's own: the busiest frame of the autopilot's
// game, the same picture on our canvas and through SDL's software renderer, and a rebuilt world
// that matches the one the game reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "peak_frame_recording.h"
#include "peak_game.h"
#include "sdl_software_replay.h"
#include "shell/game_world.h"
#include "stage/straight_bullet.h"

namespace {

// A bullet as the trace would show it, to the bit.
struct BulletState {
    float x, y, vx, vy;
    int radius;
    render::Colour colour;
    bool operator==(const BulletState&) const = default;
};

std::vector<BulletState> BulletsOf(const GameWorld& world) {
    std::vector<BulletState> out;
    for (const auto& bullet : world.bullets) {
        const auto* straight = dynamic_cast<const StraightBullet*>(bullet.get());
        if (straight == nullptr) continue;
        const Vec3 p = straight->GetPosition(), v = straight->GetVelocity();
        out.push_back({p.x, p.y, v.x, v.y, straight->GetRadius(), straight->GetColour()});
    }
    return out;
}

// True when (x, y) lies within a pixel of the boundary of a recorded circle.
bool OnACircleEdge(const render::DrawRecording& recording, int x, int y) {
    for (const render::DrawCall& call : recording.calls) {
        if (call.kind != render::DrawCall::Kind::Circle &&
            call.kind != render::DrawCall::Kind::CircleOutline) {
            continue;
        }
        const std::int64_t dx = x - call.x, dy = y - call.y, d2 = dx * dx + dy * dy;
        const std::int64_t lo = std::max(0, call.radius - 2), hi = call.radius + 2;
        if (d2 >= lo * lo && d2 <= hi * hi) return true;
    }
    return false;
}

}  // namespace

TEST(PeakFrameTest, PeakIsTheFirstFrameWithTheMostBullets) {
    const PeakGame& game = PeakGame::SeedOne();
    int most = 0, first = 0;
    for (int f = 1; f <= game.frames(); ++f) {
        if (game.bulletsAt(f) > most) {
            most = game.bulletsAt(f);
            first = f;
        }
    }
    EXPECT_EQ(game.peakFrame(), first);
    EXPECT_EQ(game.peakBullets(), most);
    // The autopilot's seed 1 game reaches its busiest frame in the boss's last phase.
    EXPECT_GT(game.peakBullets(), 100);
}

TEST(PeakFrameTest, RebuiltWorldIsTheOneTheGameReached) {
    const PeakGame& game = PeakGame::SeedOne();
    std::vector<BulletState> inGame;
    Vec3 shipInGame{};
    std::size_t enemiesInGame = 0, shotsInGame = 0;
    game.RunToPeak([&] {
        inGame = BulletsOf(*gameWorld);
        shipInGame = gameWorld->player->position;
        enemiesInGame = gameWorld->enemies.size();
        shotsInGame = gameWorld->shots.size();
    });
    ASSERT_EQ(static_cast<int>(inGame.size()), game.peakBullets());

    ResimulatedWorld world(game);
    world.Rebuild();
    EXPECT_EQ(world.frame(), game.peakFrame());
    EXPECT_EQ(BulletsOf(*gameWorld), inGame);
    EXPECT_EQ(gameWorld->player->position.x, shipInGame.x);
    EXPECT_EQ(gameWorld->player->position.y, shipInGame.y);
    EXPECT_EQ(gameWorld->enemies.size(), enemiesInGame);
    EXPECT_EQ(gameWorld->shots.size(), shotsInGame);

    // Rebuilding again gives the same world, so every batch of measured frames starts alike.
    world.Step();
    world.Rebuild();
    EXPECT_EQ(BulletsOf(*gameWorld), inGame);
}

TEST(PeakFrameTest, CanvasAndSdlSoftwareDrawTheFrameTheGameShowed) {
    const PeakGame& game = PeakGame::SeedOne();
    const PeakFrameRecording frame = RecordPeakFrame(game);

    // What BM_DrawPeakFrame draws is what the frame loop showed at that frame.
    ASSERT_EQ(frame.shown.width, 640);
    ASSERT_EQ(frame.shown.height, 480);
    EXPECT_TRUE(frame.redrawn.pixels == frame.shown.pixels);

    // The recording holds the whole frame: every bullet's disc and rim, the HUD and the images.
    const auto count = [&](render::DrawCall::Kind kind) {
        return std::count_if(frame.calls.calls.begin(), frame.calls.calls.end(),
                             [kind](const render::DrawCall& c) { return c.kind == kind; });
    };
    EXPECT_GE(count(render::DrawCall::Kind::Circle), game.peakBullets());
    EXPECT_GE(count(render::DrawCall::Kind::CircleOutline), game.peakBullets());
    EXPECT_EQ(count(render::DrawCall::Kind::ImageTransformed), 1);  // the boss
    EXPECT_GE(frame.calls.images.size(), 3u);  // the labels and the ship at least

    SdlSoftwareReplay replay(frame.calls);
    replay.Render();
    const render::Image picture = replay.Picture();
    ASSERT_EQ(picture.pixels.size(), frame.shown.pixels.size());
    int differing = 0, offEdges = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == frame.shown.at(x, y)) continue;
            ++differing;
            if (!OnACircleEdge(frame.calls, x, y)) ++offEdges;
        }
    }
    EXPECT_EQ(offEdges, 0) << differing << " pixels differ";
}
