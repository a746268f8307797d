// The boss: appears, then fights in three phases as its hit points fall, and finishes the
// stage when it goes.
#pragma once

#include <array>
#include <random>

#include "shell/enemy_base.h"

class StageBase;
class UltraBossHelperBase;

enum class BossPhase : int { Appearing = 0, WideFan = 1, Rain = 2, NarrowFan = 3 };

class UltraBoss final : public EnemyBase {
public:
    // Borrows the stage (told when the boss goes), its picture and its random engine.
    UltraBoss(StageBase* stage, int graphic, std::mt19937* random);
    // Tells the stage that it has finished, whether the boss was beaten or the world is going.
    ~UltraBoss() override;

    bool Update() override;
    void Draw() override;
    // The hit-point gauge at the right edge.
    void DrawOverlay() override;
    double GetRadius() const override;
    void GetHitBox(Vec3& corner1, Vec3& corner2) const override;
    void Describe(StateSink& sink) const override;
    bool IsBoss() const override;

    BossPhase GetPhase() const { return phase; }
    int GetTimer() const { return timer; }
    int GetGaugeFill() const { return gaugeFill; }
    // cppcheck-suppress CastIntegerToAddressAtReturn ; std::array of pointers, not seen as such
    UltraBossHelperBase* GetHelper(int index) const { return helpers[index]; }

private:
    void BeginWideFan();
    void UpdateWideFan();
    void UpdateRain();
    void BeginNarrowFan();
    bool UpdateNarrowFan();
    // Five aimed bullets, one per offset in degrees.
    void FireFan(const std::array<double, 5>& offsetsDegrees);
    void DrawAppearing();
    void DrawImage();

    BossPhase phase = BossPhase::Appearing;
    StageBase* stage;
    int graphic;
    // While appearing: frames left; afterwards: frames spent in the phase.
    int timer = 16;
    std::array<UltraBossHelperBase*, 2> helpers{};
    std::mt19937* random;
    // Frames of the gauge's fill-in drawn so far, 0..104.
    int gaugeFill = 0;
};
