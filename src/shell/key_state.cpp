#include "shell/key_state.h"

#include "shell/key_source.h"

KeyState SampleKeys() {
    KeyState keys;
    for (int i = 0; i < kKeyCount; ++i) keys.*keyFields[i] = platform::isKeyHeld(keyCodes[i]);
    return keys;
}

KeyState PlatformKeys(const GameWorld&, int) {
    return SampleKeys();
}
