#include "sim/key_source_maker.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>

#include "sim/autopilot.h"
#include "sim/random_keys.h"

namespace {

// The key script at `path`, or on `in` for "-"; nothing, after a message, when it cannot be
// read or is not a script.
std::optional<InputScript> ReadInputScript(const std::string& path, std::istream& in,
                                           std::ostream& errors) {
    const bool fromIn = path == "-";
    std::ifstream file;
    if (!fromIn) {
        // A directory opens like a file here and reads as empty: it would pass for a script
        // that holds no key.
        std::error_code error;
        const bool directory = std::filesystem::is_directory(path, error);
        file.open(path, std::ios::binary);
        if (!file || directory) {
            errors << "vantel-sim: cannot read the input script \"" << path << "\"\n";
            return std::nullopt;
        }
    }
    auto parsed = InputScript::Parse(fromIn ? in : file);
    if (const auto* bad = std::get_if<InputScript::Error>(&parsed)) {
        errors << "vantel-sim: " << (fromIn ? "standard input" : path) << ": line " << bad->line
               << ": " << bad->message << "\n";
        return std::nullopt;
    }
    return std::get<InputScript>(std::move(parsed));
}

}  // namespace

KeySourceMaker::KeySourceMaker(std::shared_ptr<const InputScript> script, bool autopilot,
                               std::optional<std::uint32_t> randomSeed)
    : script_(std::move(script)), autopilot_(autopilot), randomSeed_(randomSeed) {}

std::optional<KeySourceMaker> KeySourceMaker::FromOptions(const SimOptions& options,
                                                          std::istream& in, std::ostream& errors) {
    // Without --input the script is empty: no key is ever held.
    InputScript script;
    if (options.inputPath) {
        auto read = ReadInputScript(*options.inputPath, in, errors);
        if (!read) return std::nullopt;
        script = std::move(*read);
    }
    return KeySourceMaker(std::make_shared<const InputScript>(std::move(script)), options.autopilot,
                          options.randomKeys);
}

KeySourceMaker KeySourceMaker::FromScript(InputScript script) {
    return {std::make_shared<const InputScript>(std::move(script)), false, std::nullopt};
}

KeySource KeySourceMaker::ForGame(int game) const {
    if (autopilot_) return AutopilotKeys();
    if (randomSeed_) {
        const auto seed =
            static_cast<std::uint32_t>(*randomSeed_ + static_cast<unsigned>(game - 1));
        return [random = RandomKeys(seed)](const GameWorld&, int) mutable { return random.Next(); };
    }
    return [script = script_](const GameWorld&, int frame) { return script->KeysAt(frame); };
}
