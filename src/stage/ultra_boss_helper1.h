// The narrow-fan phase's helper: swings on a half circle round the boss and fires pairs
// through the boss's point and away from it.
#pragma once

#include <cstdint>

#include "stage/ultra_boss_helper_base.h"

class UltraBossHelper1 final : public UltraBossHelperBase {
public:
    // Side 0 swings on the left half and fires red, side 1 on the right half and fires blue.
    // The helper takes its place on the arc in its first frame.
    explicit UltraBossHelper1(std::uint8_t side);

    void UpdatePattern() override;

    int GetArcStep() const { return arcStep; }
    std::uint8_t GetSide() const { return side; }
    bool IsForward() const { return forward; }

private:
    int arcStep = 0;  // place on the swing, 0..30
    std::uint8_t side;
    bool forward = true;
};
