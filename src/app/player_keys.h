// The keys of a player at the game: the keyboard, the gamepads and a finger's drag, together.
#pragma once

#include "shell/key_source.h"

// A key source of its own (the drag it steers is its state): the keys the platform reports
// held, with those that touch steering picks for the player's ship added to them.
KeySource PlayerKeys();
