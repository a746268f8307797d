// The keys of each game of a vantel-sim run, as its options choose them.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>

#include "replay/input_script.h"
#include "shell/key_source.h"
#include "sim/sim_options.h"

// Makes a fresh key source for each game: the key script of --input (read once, played from
// its start in every game), the autopilot, random keys seeded --random-keys plus the game's
// offset, or no key at all.
class KeySourceMaker {
public:
    // Reads the key script, if the options name one, from its file or from `in` for "-";
    // nothing, after a message on `errors`, when it cannot be read or is not a script.
    static std::optional<KeySourceMaker> FromOptions(const SimOptions& options, std::istream& in,
                                                     std::ostream& errors);

    // The same keys in every game: a replay's.
    static KeySourceMaker FromScript(InputScript script);

    // The keys of game `game` of the run (1 for the first), starting afresh.
    KeySource ForGame(int game) const;

private:
    KeySourceMaker(std::shared_ptr<const InputScript> script, bool autopilot,
                   std::optional<std::uint32_t> randomSeed);

    // Shared with the sources made, which may outlive a moved-from maker.
    std::shared_ptr<const InputScript> script_;
    bool autopilot_ = false;
    std::optional<std::uint32_t> randomSeed_;
};
