#include "sim/random_keys.h"

#include <array>
#include <cstddef>

#include "shell/game_actions.h"

KeyState RandomKeys::Next() {
    if (framesLeft_ == 0) {
        // Chance in percent that each action is held during the next run, in the actions'
        // table's order: the arrows often, Z most of the time, those the game ignores now and
        // then.
        static constexpr std::array<unsigned, kKeyCount> kPercent = {25, 25, 25, 25, 70,
                                                                     5,  5,  20, 5};
        for (std::size_t k = 0; k < kGameActions.size(); ++k) {
            held_.*kGameActions[k].field = Below(100) < kPercent[k];
        }
        framesLeft_ = 1 + static_cast<int>(Below(40));
    }
    --framesLeft_;
    return held_;
}

std::uint32_t RandomKeys::Below(std::uint32_t count) {
    const std::uint64_t bits = static_cast<std::uint32_t>(engine_());
    return static_cast<std::uint32_t>((bits * count) >> 32);
}
