// vantel-sim: runs the game headless; see SimHelp() or the README.
#include <iostream>
#include <string>
#include <vector>

#include "sim/sim_options.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
    // A key script on standard input is read a character at a time: unsynchronised with C's
    // stdio, each is a buffer read rather than a library call.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = ParseSimOptions(args);
    const auto* options = std::get_if<SimOptions>(&parsed);
    if (options == nullptr) {
        std::cerr << "vantel-sim: " << std::get_if<SimUsageError>(&parsed)->message << "\n"
                  << SimUsage() << "(vantel-sim --help describes every option)\n";
        return 2;
    }
    if (options->help) {
        std::cout << SimHelp();
        return 0;
    }
    return RunSim(*options, std::cin, std::cerr, std::cout);
}
