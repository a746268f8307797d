// Vantel: one ship, one boss, three phases.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_parts.h"
#include "platform/console.h"
#include "platform/data_path.h"
#include "platform/sdl_backend.h"
#include "shell/run_game.h"

#ifndef VANTEL_VERSION
#define VANTEL_VERSION "unknown"
#endif

namespace {

// A bad command line, as the usual tools report it.
constexpr int kUsageExit = 2;

void printHelp() {
    std::printf(
        "Usage: vantel [--help | -h | --version]\n"
        "\n"
        "Vantel is a small horizontal shooting game: one ship against one boss that fights in\n"
        "three phases. You have the ship in play and five in stock: when the last is lost the\n"
        "window closes; beat the boss and it closes after the screen fades.\n"
        "\n"
        "Controls:\n"
        "  arrow keys        move the ship\n"
        "  Left Shift        move slowly, for precise dodging\n"
        "  Z                 fire\n"
        "  Alt+Enter, F11    fullscreen on and off\n"
        "  a game controller works too: d-pad or left stick, bottom face button fires,\n"
        "  a shoulder button slows\n"
        "\n"
        "Options:\n"
        "  --help            show this text and exit\n"
        "  --version         show the version and exit\n"
        "\n"
        "The images are read from data/img in the first of these folders that has them:\n");
    std::error_code error;
    for (const std::filesystem::path& root : platform::dataRoots()) {
        const std::string folder =
            root.empty() ? std::filesystem::current_path(error).string() + " (working directory)"
                         : root.string();
        std::printf("  %s\n", folder.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::useStartingConsole();
    // The game takes no arguments; --help and --version stand alone.
    if (argc > 1) {
        const std::string option = argv[1];
        const bool help = option == "--help" || option == "-h";
        const bool version = option == "--version";
        if (argc == 2 && help) printHelp();
        if (argc == 2 && version) std::printf("vantel %s\n", VANTEL_VERSION);
        if (argc == 2 && (help || version)) return 0;
        const char* unexpected = help || version ? argv[2] : argv[1];
        std::fprintf(stderr, "vantel: unexpected argument \"%s\"\nTry 'vantel --help'.\n",
                     unexpected);
        return kUsageExit;
    }
    platform::SdlBackend backend;
    return ExitCode(RunGame(backend, MakeGameParts(NewGameSeed())));
}
