/*
 * Turns the inputs held at the call into actions through the default bindings, ignoring world and
 * frame.
 */
#include "shell/key_source.h"

#include "platform/platform.h"
#include "shell/game_actions.h"

KeyState PlatformKeys(const GameWorld&, int) {
    return ActionsOf(platform::heldInputs());
}
