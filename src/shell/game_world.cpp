#include "shell/game_world.h"

#include "render/canvas.h"
#include "render/draw.h"
#include "shell/owned_list.h"
#include "shell/palette.h"

std::unique_ptr<GameWorld> gameWorld;

namespace {

// The HUD's pictures, relative to the working directory.
constexpr const char* kScoreLabelPath = "data/img/Score.png";
constexpr const char* kHighScoreLabelPath = "data/img/HighScore.png";
constexpr const char* kDigitsPath = "data/img/Number.png";
constexpr int kDigitWidth = 28;
constexpr int kDigitHeight = 50;
constexpr int kDigitPitch = 30;
constexpr int kDigitTop = 14;

// The fade darkens the last 64 frames before finishTimer reaches 300.
constexpr int kFadeStart = 236;
constexpr int kFadeEnd = 300;

}  // namespace

GameWorld::GameWorld(std::unique_ptr<UnitBase> player, std::unique_ptr<StageBase> stage, int score,
                     int highScore)
    : player(std::move(player)),
      stage(std::move(stage)),
      score(score),
      highScore(highScore),
      scoreLabel(GraphicHandle::Load(kScoreLabelPath)),
      highScoreLabel(GraphicHandle::Load(kHighScoreLabelPath)) {
    render::loadImageCells(kDigitsPath, 10, 10, 1, kDigitWidth, kDigitHeight, digitGraphics.data());
}

GameWorld::~GameWorld() {
    highScoreLabel.Release();
    scoreLabel.Release();
    // The boss tells the stage it has finished as it goes, so enemies leave before the stage.
    bullets.clear();
    enemies.clear();
    shots.clear();
    stage.reset();
    player.reset();
}

void GameWorld::AddEnemy(std::unique_ptr<EnemyBase> enemy) {
    enemies.push_back(std::move(enemy));
}

void GameWorld::AddBullet(std::unique_ptr<BulletBase> bullet) {
    bullets.push_back(std::move(bullet));
}

void GameWorld::Draw() {
    if (finishTimer > kFadeStart) {
        const int level = (kFadeEnd - finishTimer) * 4;
        render::setBrightness(level, level, level);
    }
    stage->Draw();
    player->Draw();
    for (const auto& enemy : enemies) enemy->Draw();
    for (const auto& shot : shots) shot->Draw();
    ForEachOwned(bullets, [](BulletBase& bullet) { bullet.Draw(); });

    render::fillBox(0, 0, render::Canvas::kWidth, kHudHeight, palette[PaletteIndex::Black]);
    render::drawImage(1, 0, scoreLabel.Get());
    DrawNumber(score, 1);
    render::drawImage(320, 0, highScoreLabel.Get());
    DrawNumber(highScore, 320);

    player->DrawOverlay();
    for (const auto& enemy : enemies) enemy->DrawOverlay();
    render::setBrightness(255, 255, 255);
}

void GameWorld::DrawNumber(int value, int x0) const {
    // Values below 1 have no digits to show. The digits are counted in integers, as the
    // whole part of log10 would give them, so that no C library's log10 decides the picture.
    if (value < 1) return;
    int n = 0;
    for (int rest = value; rest >= 10; rest /= 10) ++n;
    int rest = value;
    for (int k = 0; k <= n; ++k) {
        render::drawImage(x0 + kDigitPitch * (n - k), kDigitTop, digitGraphics[rest % 10]);
        rest /= 10;
    }
}
