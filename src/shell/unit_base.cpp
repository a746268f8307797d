/*
 * Gives a plain unit inert defaults: it never moves, draws, or loses.
 */
#include "shell/unit_base.h"

bool UnitBase::Update(KeyState) {
    return false;
}
void UnitBase::Draw() {}
void UnitBase::DrawOverlay() {}
void UnitBase::TakeHit() {}
void UnitBase::Describe(StateSink& sink) const { sink.Position(position); }
