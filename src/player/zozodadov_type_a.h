// The ship the game flies: the base ship with a five-shot volley every 12 frames.
#pragma once

#include "player/vantel_unit_base.h"

class ZozodadovTypeA final : public vantel_unit_base {
protected:
    void Fire() override;
};
