// vantel-assets: draws the game's pictures and writes them as PNG files.
//
//   vantel-assets [OUTPUT_DIR]      (default data/img)

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "assets/game_images.h"
#include "render/image.h"

namespace {

constexpr const char* kUsage = "usage: vantel-assets [OUTPUT_DIR]   (default: data/img)\n";

// Makes sure the directory exists; false with a message when it cannot be used.
bool PrepareDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    // A directory that already exists is no error here, so the tool can be run again over its
    // earlier output.
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        std::cerr << "vantel-assets: cannot use '" << dir.string() << "' as the output directory"
                  << (error ? ": " + error.message() : std::string(": not a directory")) << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Exits with 0 after writing the pictures or printing the help, 1 when a picture cannot be drawn
// or written, and 2 for a bad argument or an unusable directory.
int main(int argc, char** argv) {
    std::filesystem::path outputDir = "data/img";
    bool haveDir = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // The empty test comes first because front() needs at least one character. With "out
        // more", the first argument sets haveDir and the second is then refused.
        if (arg.empty() || arg.front() == '-' || haveDir) {
            std::cerr << "vantel-assets: "
                      << (arg.empty()          ? std::string("empty output directory")
                          : arg.front() == '-' ? "unknown option '" + arg + "'"
                                               : "unexpected extra argument '" + arg + "'")
                      << "\n"
                      << kUsage;
            return 2;
        }
        outputDir = arg;
        haveDir = true;
    }
    // Runs only once all arguments have passed, so a bad command line creates no directory.
    if (!PrepareDirectory(outputDir)) {
        return 2;
    }

    try {
        // Each picture is written before the next is drawn, so a failure leaves the earlier files
        // in place.
        for (const assets::ImageFile& file : assets::GameImageFiles()) {
            const std::filesystem::path path = outputDir / file.name;
            // Drawing can throw std::logic_error for a bad row, symbol or glyph; the handler below
            // turns that into exit code 1.
            const render::Image image = file.make();
            if (!render::writePngFile(image, path.string())) {
                std::cerr << "vantel-assets: cannot write '" << path.string() << "'\n";
                return 1;
            }
            std::cout << path.string() << " (" << image.width << "x" << image.height << ")\n";
        }
    } catch (const std::exception& error) {
        // Only broken art in this program gets here.
        std::cerr << "vantel-assets: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
