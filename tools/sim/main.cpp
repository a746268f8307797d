// vantel-sim: runs the game headless; see SimUsage() or the README.
#include <iostream>
#include <string>
#include <vector>

#include "sim/simulator.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << SimUsage();
        return 0;
    }
    auto parsed = ParseSimOptions(args);
    if (const auto* bad = std::get_if<SimUsageError>(&parsed)) {
        std::cerr << "vantel-sim: " << bad->message << "\n" << SimUsage();
        return 2;
    }
    return RunSim(std::get<SimOptions>(parsed), std::cerr, std::cout);
}
