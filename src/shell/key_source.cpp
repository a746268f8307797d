#include "shell/key_source.h"

KeyState PlatformKeys(const GameWorld&, int) {
    return SampleKeys();
}
