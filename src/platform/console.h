// Text on the terminal the game was started from.
#pragma once

namespace platform {

// The Windows game is a windowed program, which gets no console of its own: started from a
// command prompt, its --help, --version and error lines would go nowhere. This sends standard
// output and error that were not redirected to the console of the program that started it,
// when there is one. Elsewhere the terminal is already there and nothing changes.
void useStartingConsole();

}  // namespace platform
