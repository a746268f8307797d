/*
 * Makes a key source that joins the platform's keys with those picked by touch steering. Copies of
 * it share one TouchSteering through the shared_ptr, so they share the drag too.
 */
#include "app/player_keys.h"

#include <memory>

#include "platform/platform.h"
#include "player/vantel_unit_base.h"
#include "shell/game_actions.h"
#include "shell/game_world.h"
#include "shell/touch_steering.h"

KeySource PlayerKeys() {
    auto steering = std::make_shared<TouchSteering>();
    return [steering](const GameWorld& world, int frame) {
        const KeyState keys = PlatformKeys(world, frame);
        const auto* ship = dynamic_cast<const vantel_unit_base*>(world.player.get());
        // With no ship of this type to steer, the platform's keys stand alone.
        if (ship == nullptr) return keys;
        return keys | steering->Keys(ship->ForSteering(), platform::finger());
    };
}
