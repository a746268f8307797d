// An enemy with every default of EnemyBase, for tests of those defaults: EnemyBase itself
// cannot be made, since each enemy kind must write its own state.
#pragma once

#include "shell/enemy_base.h"

namespace testing_support {

class PlainEnemy final : public EnemyBase {
public:
    using EnemyBase::EnemyBase;
    void Describe(StateSink& sink) const override { sink.Position(position); }
};

}  // namespace testing_support
