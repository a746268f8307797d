// The game's stage: a yellow field, the boss after 180 frames, and the end when it is beaten.
#pragma once

#include <cstdint>

#include "shell/stage_base.h"

class UltraStage final : public StageBase {
public:
    UltraStage();
    explicit UltraStage(std::uint32_t seed);

    bool Update() override;
    void Draw() override;
    void Finish() override;
    void Describe(StateSink& sink) const override;

    int GetFrameCount() const { return frameCount; }
    bool IsFinished() const { return finished; }

private:
    void LoadBossGraphic();

    int frameCount = 0;  // frames run, up to 180, where the boss comes
    // The boss's picture. Not released here: shutdown releases every image.
    int bossGraphic = -1;
    bool finished = false;
};
