// The one stand-in stage of the tests: a seeded StageBase that does what each test hands it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "shell/stage_base.h"

namespace testing_support {

// Every hook may be left out; a stage without any is a quiet one that never finishes.
struct FakeStageHooks {
    std::function<bool(int frame)> update = {};  // frame counts from 1; true: finished
    std::function<void()> draw = {};
    std::function<void()> finish = {};
    std::function<void()> destroyed = {};  // from the destructor: the world let the stage go
};

class FakeStage final : public StageBase {
public:
    explicit FakeStage(FakeStageHooks hooks, std::uint32_t seed = 1u)
        : StageBase(seed), hooks_(std::move(hooks)) {}
    ~FakeStage() override {
        if (hooks_.destroyed) hooks_.destroyed();
    }
    bool Update() override {
        ++frame_;
        return hooks_.update && hooks_.update(frame_);
    }
    void Draw() override {
        if (hooks_.draw) hooks_.draw();
    }
    void Finish() override {
        if (hooks_.finish) hooks_.finish();
    }

private:
    FakeStageHooks hooks_;
    int frame_ = 0;
};

}  // namespace testing_support
