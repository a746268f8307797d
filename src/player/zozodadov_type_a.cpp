#include "player/zozodadov_type_a.h"

#include <array>
#include <memory>

#include "player/vantel_shot.h"
#include "shell/game_world.h"

namespace {

// The volley's rows, top to bottom, relative to the ship's centre; shots go out in this order.
constexpr std::array<float, 5> kVolleyRows{-16.0f, -8.0f, 0.0f, 8.0f, 16.0f};
constexpr Vec3 kShotVelocity{8.0f, 0.0f, 0.0f};
constexpr int kVolleyCooldown = 12;

}  // namespace

void ZozodadovTypeA::Fire() {
    // A ship flown outside a game has nowhere to put its shots; the volley is lost, the cooldown
    // runs all the same.
    if (gameWorld) {
        for (const float row : kVolleyRows) {
            const Vec3 start{position.x, position.y + row, position.z};
            gameWorld->shots.push_back(std::make_unique<VantelShot>(start, kShotVelocity));
        }
    }
    fireCooldown = kVolleyCooldown;
}
