// A helper unit at the boss's side: moves and fires by its own rule until the boss ends it.
#pragma once

#include "shell/enemy_base.h"

class UltraBossHelperBase : public EnemyBase {
public:
    // Shots cannot wear a helper down: it has 2^28 hit points and only the boss ends it.
    explicit UltraBossHelperBase(Vec3 position);

    // Runs the pattern, then reports whether the boss has ended this helper.
    bool Update() override;
    void Draw() override;
    double GetRadius() const override;

    // One frame of this kind's movement and fire.
    virtual void UpdatePattern() = 0;
    // The helper leaves after its next frame.
    virtual void Finish();

    bool IsFinished() const { return finished; }

protected:
    bool finished = false;
};
