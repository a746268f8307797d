#include "sim/random_keys.h"

#include <array>
#include <cstddef>

KeyState RandomKeys::Next() {
    if (framesLeft_ == 0) {
        // Chance in percent that each key is held during the next run, in KeyState order:
        // the arrows often, Z most of the time, the keys the game ignores now and then.
        static constexpr std::array<unsigned, kKeyCount> kPercent = {25, 25, 25, 25, 70,
                                                                     5,  5,  20, 5};
        for (std::size_t k = 0; k < keyFields.size(); ++k) {
            held_.*keyFields[k] = Below(100) < kPercent[k];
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
