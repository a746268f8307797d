#include "shell/stage_base.h"

namespace {

// One value from the machine's random device; the device is gone when this returns.
std::uint32_t FreshSeed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

}  // namespace

StageBase::StageBase() : StageBase(FreshSeed()) {}

StageBase::StageBase(std::uint32_t seed) : random(seed) {}

bool StageBase::Update() {
    return false;
}
void StageBase::Draw() {}
void StageBase::Finish() {}
void StageBase::Describe(StateSink&) const {}
