// The one record that owns everything alive in a game, and draws a whole frame.
#pragma once

#include <array>
#include <list>
#include <memory>

#include "shell/bullet_base.h"
#include "shell/enemy_base.h"
#include "shell/graphic_handle.h"
#include "shell/stage_base.h"
#include "shell/unit_base.h"
#include "shell/unit_shot_base.h"

// The score bar's height: black, across the top of the picture, drawn over everything else
// each frame.
constexpr int kHudHeight = 64;

class GameWorld {
public:
    // Takes the unit and the stage and loads the HUD images.
    GameWorld(std::unique_ptr<UnitBase> player, std::unique_ptr<StageBase> stage, int score,
              int highScore);
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
    // Enemies go before the stage: the boss tells the stage it is finished as it goes.
    ~GameWorld();

    void AddEnemy(std::unique_ptr<EnemyBase> enemy);
    void AddBullet(std::unique_ptr<BulletBase> bullet);

    // Draws the frame: objects, HUD bar and labels, overlays, and the fade at the end.
    void Draw();

    std::unique_ptr<UnitBase> player;
    std::unique_ptr<StageBase> stage;
    std::list<std::unique_ptr<UnitShotBase>> shots;
    std::list<std::unique_ptr<EnemyBase>> enemies;
    std::list<std::unique_ptr<BulletBase>> bullets;
    int score;
    int highScore;
    GraphicHandle scoreLabel;
    GraphicHandle highScoreLabel;
    // Cells of the digit strip; not owned: shutdown releases them with every other image.
    std::array<int, 10> digitGraphics{};
    // -1 while the stage runs; then the frames since it finished, up to 301.
    int finishTimer = -1;

private:
    // The decimal digits of value with the leftmost at x0; nothing for values below 1.
    void DrawNumber(int value, int x0) const;
};

// The world of the running game. It outlives the frame loop and is destroyed at exit, after
// the platform has shut down.
extern std::unique_ptr<GameWorld> gameWorld;
