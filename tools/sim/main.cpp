// vantel-sim: runs the game headless; see SimHelp() or the README.
#include <iostream>
#include <string>
#include <vector>

#include "sim/simulator.h"

int main(int argc, char** argv) {
    // A key script on standard input is read a character at a time; unsynchronised, that is
    // a buffer read rather than a C library call each.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = ParseSimOptions(args);
    if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
        std::cerr << "vantel-sim: " << bad->message << "\n"
                  << SimUsage() << "(vantel-sim --help describes every option)\n";
        return 2;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::cout << SimHelp();
        return 0;
    }
    return RunSim(options, std::cin, std::cerr, std::cout);
}
