#include "stage/ultra_boss.h"

#include <memory>

#include "math/exact_math.h"
#include "render/draw.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "shell/playfield.h"
#include "shell/stage_base.h"
#include "stage/straight_bullet.h"
#include "stage/ultra_boss_helper0.h"
#include "stage/ultra_boss_helper1.h"

namespace {

constexpr Vec3 kBossPosition{480.0f, 208.0f, 0.0f};
constexpr std::uint32_t kFullHitPoints = 1248;
// The fight moves on when the hit points fall below two thirds, then one third.
constexpr std::uint32_t kRainBelow = 832;
constexpr std::uint32_t kNarrowFanBelow = 416;
constexpr int kAppearingFrames = 16;
constexpr int kFanPeriod = 60;
constexpr int kRainPeriod = 24;
constexpr int kRainFrom = 60;  // volleys come at 72, 96, ...: the first multiple of 24 past 60
constexpr int kRainColumns = 8;
constexpr int kRainColumnWidth = 80;
constexpr float kRainTop = -8.0f;
constexpr float kRainBottom = 424.0f;
constexpr float kHalfBox = 32.0f;
constexpr int kGaugeFillFrames = 104;

constexpr std::array<double, 5> kWideFan{-36.0, -18.0, 0.0, 18.0, 36.0};
constexpr std::array<double, 5> kNarrowFan{-15.0, -7.5, 0.0, 7.5, 15.0};

}  // namespace

UltraBoss::UltraBoss(StageBase* stage, int graphic, std::mt19937* random)
    : EnemyBase(kBossPosition, kFullHitPoints),
      stage(stage),
      graphic(graphic),
      timer(kAppearingFrames),
      random(random) {}

UltraBoss::~UltraBoss() {
    // Beaten or swept away with the world, the boss's going ends the stage.
    if (stage != nullptr) stage->Finish();
}

bool UltraBoss::Update() {
    switch (phase) {
        case BossPhase::Appearing:
            if (--timer == 0) BeginWideFan();
            return false;
        case BossPhase::WideFan:
            UpdateWideFan();
            return false;
        case BossPhase::Rain:
            UpdateRain();
            return false;
        case BossPhase::NarrowFan:
            return UpdateNarrowFan();
    }
    return false;
}

void UltraBoss::BeginWideFan() {
    auto below = std::make_unique<UltraBossHelper0>(position, true);
    auto above = std::make_unique<UltraBossHelper0>(position, false);
    helpers = {below.get(), above.get()};
    // Appended behind the boss, they run their first frame in this same enemy pass.
    gameWorld->AddEnemy(std::move(below));
    gameWorld->AddEnemy(std::move(above));
    phase = BossPhase::WideFan;
    // Whatever the shots took while the boss was appearing does not count.
    hitPoints = kFullHitPoints;
}

void UltraBoss::UpdateWideFan() {
    ++timer;
    if (timer % kFanPeriod == 0) FireFan(kWideFan);
    if (hitPoints < kRainBelow) {
        gameWorld->bullets.clear();
        for (UltraBossHelperBase* helper : helpers) helper->Finish();
        // They leave later in this pass; nothing here looks at them again.
        helpers = {};
        phase = BossPhase::Rain;
        timer = 0;
    }
}

void UltraBoss::UpdateRain() {
    ++timer;
    if (timer % kRainPeriod == 0 && timer > kRainFrom) {
        // Every 80-pixel column gets one bullet falling from the top and one rising from the
        // bottom, each at its own random offset within the column.
        for (int column = 0; column < kRainColumns; ++column) {
            const auto offset = [this] { return static_cast<int>((*random)() % kRainColumnWidth); };
            const float fallX = static_cast<float>(kRainColumnWidth * column + offset());
            gameWorld->AddBullet(std::make_unique<StraightBullet>(
                StraightBullet::Launch{.position = Vec3{fallX, kRainTop, 0.0f},
                                       .colour = palette[PaletteIndex::Red],
                                       .radius = 4,
                                       .aimAtPlayer = false,
                                       .fieldMargin = 8.0,
                                       .speed = 3.0,
                                       .angleOffset = -math::kGameHalfPi}));
            const float riseX = static_cast<float>(kRainColumnWidth * column + offset());
            gameWorld->AddBullet(std::make_unique<StraightBullet>(
                StraightBullet::Launch{.position = Vec3{riseX, kRainBottom, 0.0f},
                                       .colour = palette[PaletteIndex::Blue],
                                       .radius = 4,
                                       .aimAtPlayer = false,
                                       .fieldMargin = 8.0,
                                       .speed = 3.0,
                                       .angleOffset = math::kGameHalfPi}));
        }
    }
    if (hitPoints < kNarrowFanBelow) {
        BeginNarrowFan();
        timer = 0;
        phase = BossPhase::NarrowFan;
    }
}

void UltraBoss::BeginNarrowFan() {
    gameWorld->bullets.clear();
    // They take their places on the arc in their own first frame, later in this pass.
    auto right = std::make_unique<UltraBossHelper1>(std::uint8_t{1});
    auto left = std::make_unique<UltraBossHelper1>(std::uint8_t{0});
    helpers = {right.get(), left.get()};
    gameWorld->AddEnemy(std::move(right));
    gameWorld->AddEnemy(std::move(left));
}

bool UltraBoss::UpdateNarrowFan() {
    ++timer;
    if (timer % kFanPeriod == 0) FireFan(kNarrowFan);
    if (hitPoints != 0) return false;
    for (UltraBossHelperBase* helper : helpers) helper->Finish();
    return true;
}

void UltraBoss::FireFan(const std::array<double, 5>& offsetsDegrees) {
    for (const double degrees : offsetsDegrees) {
        gameWorld->AddBullet(std::make_unique<StraightBullet>(
            StraightBullet::Launch{.position = position,
                                   .colour = palette[PaletteIndex::Magenta],
                                   .radius = 8,
                                   .aimAtPlayer = true,
                                   .fieldMargin = 8.0,
                                   .speed = 5.0,
                                   .angleOffset = degrees * math::kGamePi / 180}));
    }
}

void UltraBoss::Draw() {
    if (phase == BossPhase::Appearing) {
        DrawAppearing();
    } else {
        DrawImage();
    }
}

void UltraBoss::DrawAppearing() {
    // A white disc grows to 28 pixels, then shrinks from 32 over the boss's picture.
    const auto centre = CircleCentreOnScreen(position);
    if (timer > 8) {
        if (centre)
            render::fillCircle(centre->x, centre->y, (16 - timer) * 4,
                               palette[PaletteIndex::White]);
        return;
    }
    DrawImage();
    if (centre) render::fillCircle(centre->x, centre->y, timer * 4, palette[PaletteIndex::White]);
}

void UltraBoss::DrawImage() {
    // The ship's own picture, inverted, twice as large and facing the other way.
    render::setBlend(render::BlendMode::InverseSource, 255);
    render::drawImageTransformed(position.x, position.y + kPlayfieldScreenY, 2.0, 0.0, graphic,
                                 true);
    render::setBlend(render::BlendMode::None, 255);
}

void UltraBoss::DrawOverlay() {
    if (phase == BossPhase::Appearing) return;
    // The gauge first fills to full length over 104 drawn frames, whatever the hit points,
    // then shows them at a pixel per three.
    int height;
    if (gaugeFill < kGaugeFillFrames) {
        ++gaugeFill;
        height = 4 * gaugeFill;
    } else {
        height = static_cast<int>(hitPoints / 3u);
    }
    render::fillBox(600, 64, 630, 64 + height, palette[PaletteIndex::Black]);
}

double UltraBoss::GetRadius() const {
    return 16.0;
}

void UltraBoss::GetHitBox(Vec3& corner1, Vec3& corner2) const {
    corner1 = Vec3{position.x - kHalfBox, position.y - kHalfBox, position.z};
    corner2 = Vec3{position.x + kHalfBox, position.y + kHalfBox, position.z};
}

void UltraBoss::Describe(StateSink& sink) const {
    sink.Position(position);
    sink.Field("hp", hitPoints);
    sink.Field("phase", static_cast<int>(phase));
    sink.Field("timer", timer);
    sink.Field("gauge", gaugeFill);
}

bool UltraBoss::IsBoss() const {
    return true;
}
