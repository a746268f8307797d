#include "shell/key_source.h"

KeyState PlatformKeys(const GameWorld&, int) {
    KeyState keys;
    for (int i = 0; i < kKeyCount; ++i) keys.*keyFields[i] = platform::isKeyHeld(keyCodes[i]);
    return keys;
}
