// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Ties a directory's lifetime to the object: the constructor creates it under the system's
// temporary path, the write helpers fill it and hand back full paths, and the destructor removes
// it. The random number in its name keeps repeated or parallel runs of one test apart.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device seed;
        path_ =
            std::filesystem::temp_directory_path() /
            ("vantel-" + std::string(info ? info->name() : "test") + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    // A copy would remove the same directory a second time, while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string where = file(name);
        std::ofstream out(where, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return where;
    }
    std::string WriteText(const std::string& name, const std::string& text) const {
        const std::string where = file(name);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(where, std::ios::binary) << text;
        return where;
    }

private:
    std::filesystem::path path_;
};
