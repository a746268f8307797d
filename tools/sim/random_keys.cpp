#include "sim/random_keys.h"

#include <array>
#include <cstddef>

KeyState RandomKeys::Next() {
    if (framesLeft_ == 0) {
        // Chance in percent that each key is held during the next run, in KeyState order:
        // the arrows often, Z most of the time, the keys the game ignores now and then.
        static constexpr std::array<unsigned, kKeyCount> kPercent = {25, 25, 25, 25, 70,
                                                                     5,  5,  20, 5};
        std::uniform_int_distribution<unsigned> percent(0, 99);
        std::uniform_int_distribution<int> runLength(1, 40);
        for (std::size_t k = 0; k < keyFields.size(); ++k) {
            held_.*keyFields[k] = percent(engine_) < kPercent[k];
        }
        framesLeft_ = runLength(engine_);
    }
    --framesLeft_;
    return held_;
}
