// Arbitrary vantel-sim command lines (arguments split at NUL bytes): each is accepted or
// refused with a message, never a crash, and an accepted one is self-consistent. An option's
// value read from the next argument or after "=" gives the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "sim/sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) args.clear();

    auto parsed = ParseSimOptions(args);
    // "--name VALUE ..." and "--name=VALUE ..." for an option that takes a value.
    if (args.size() >= 2) {
        for (const SimOption& option : SimOptionTable()) {
            if (option.name != args[0] || option.value.empty()) continue;
            std::vector<std::string> joined(args.begin() + 1, args.end());
            joined[0] = args[0] + "=" + args[1];
            const auto again = ParseSimOptions(joined);
            if (again.index() != parsed.index()) std::abort();
            if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
                if (std::get<SimUsageError>(again).message != bad->message) std::abort();
            } else if (!(std::get<SimOptions>(again) == std::get<SimOptions>(parsed))) {
                std::abort();
            }
        }
    }
    if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
        if (bad->message.empty()) std::abort();
        return 0;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (int{options.autopilot} + int{options.inputPath.has_value()} +
            int{options.randomKeys.has_value()} >
        1) {
        std::abort();
    }
    if ((options.maxFrames && *options.maxFrames < 0) || (options.quitAt && *options.quitAt < 0)) {
        std::abort();
    }
    if (options.captureEvery < 0) std::abort();
    for (const int frame : options.captureFrames) {
        if (frame < 1) std::abort();
    }
    return 0;
}
