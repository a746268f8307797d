/*
 * Polls the platform key by key; keyFields and keyCodes pair up by index.
 */
#include "shell/key_state.h"

KeyState SampleKeys() {
    KeyState keys;
    for (int i = 0; i < kKeyCount; ++i) keys.*keyFields[i] = platform::isKeyHeld(keyCodes[i]);
    return keys;
}
