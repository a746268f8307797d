// The narrow-fan phase's helper: swings on a half circle round the boss and fires pairs
// through the boss's point and away from it.
#pragma once

#include <cstdint>

#include "stage/ultra_boss_helper_base.h"

// One frame's move along the swing: the next place on the arc, the direction after it, and
// the angles the helper then stands at and fires along.
struct ArcStep {
    int arcStep;  // 0..30
    bool forward;
    double theta;  // the place, from straight below the centre, clockwise on the screen
    double phi;    // a quarter turn on from theta: the first bullet flies at the centre
    bool fires;    // a pair leaves on every even step
};

// The step after (arcStep, forward) on the given side's half circle; apart from the helper so
// that its angles can be listed without a world.
ArcStep NextArcStep(int arcStep, bool forward, std::uint8_t side);

class UltraBossHelper1 final : public UltraBossHelperBase {
public:
    // Side 0 swings on the left half and fires red, side 1 on the right half and fires blue.
    // The helper takes its place on the arc in its first frame.
    explicit UltraBossHelper1(std::uint8_t side);

    void Describe(StateSink& sink) const override;
    void UpdatePattern() override;

    int GetArcStep() const { return arcStep; }
    bool IsForward() const { return forward; }

private:
    int arcStep = 0;  // place on the swing, 0..30
    std::uint8_t side;
    bool forward = true;
};
