// The game's actions held in one frame; shell/game_actions.h has their table.
#pragma once

// One frame's actions, a plain value handed to the player's unit by copy.
struct KeyState {
    bool up = false;
    bool right = false;
    bool down = false;
    bool left = false;
    bool keyZ = false;
    bool keyX = false;
    bool keyC = false;
    bool shift = false;
    bool escape = false;

    friend bool operator==(const KeyState&, const KeyState&) = default;
};
