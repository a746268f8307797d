// The wide-fan phase's helper: moves 100 pixels above or below the boss, then fires rotating
// pairs from there.
#pragma once

#include "stage/ultra_boss_helper_base.h"

class UltraBossHelper0 final : public UltraBossHelperBase {
public:
    UltraBossHelper0(Vec3 position, bool movesDown);

    void Describe(StateSink& sink) const override;
    void UpdatePattern() override;

    bool IsInPosition() const { return inPosition; }
    int GetTimer() const { return timer; }

private:
    bool movesDown;
    bool inPosition = false;
    // Frames of the move to the post (1..20), then frames since the post was reached.
    int timer = 0;
};
