#include "shell/key_state.h"

KeyState SampleKeys() {
    KeyState keys;
    for (int i = 0; i < kKeyCount; ++i) keys.*keyFields[i] = platform::isKeyHeld(keyCodes[i]);
    return keys;
}

platform::HeldKeys HeldKeysFor(const KeyState& keys) {
    platform::HeldKeys held;
    for (int i = 0; i < kKeyCount; ++i) {
        if (keys.*keyFields[i]) held.set(static_cast<std::size_t>(keyCodes[i]));
    }
    return held;
}
