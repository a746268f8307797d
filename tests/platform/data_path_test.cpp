// Where the game's data files are read from: the working directory, else the installed copy.
#include "platform/data_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A working directory for one test, restored when it ends.
class InDirectory {
public:
    explicit InDirectory(const fs::path& dir) : saved_(fs::current_path()) {
        fs::current_path(dir);
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    ~InDirectory() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// An installed tree (root/share/vantel/data/img/Unit.png), a build tree with its own copy
// beside the executable, and an empty working directory.
class DataPathTest : public ::testing::Test {
protected:
    TempDir temp;
    fs::path root = fs::path(temp.file("share")) / "vantel";
    fs::path buildTree = temp.file("build");
    fs::path elsewhere = temp.file("home");
    // As dataRoots() lists them: the working directory, the executable's folder, the
    // installed data.
    std::vector<fs::path> roots{fs::path(), buildTree, root};
    void SetUp() override {
        touch(root / "data/img/Unit.png");
        touch(root / "data/img/Number.png");
        touch(buildTree / "data/img/Number.png");
        fs::create_directories(elsewhere);
    }
};

TEST_F(DataPathTest, WorkingDirectoryComesFirst) {
    touch(elsewhere / "data/img/Unit.png");
    InDirectory in(elsewhere);
    EXPECT_EQ(resolveDataPath("data/img/Unit.png", roots), "data/img/Unit.png");
}

TEST_F(DataPathTest, TheExecutablesFolderComesBeforeTheInstalledCopy) {
    InDirectory in(elsewhere);
    EXPECT_EQ(resolveDataPath("data/img/Number.png", roots),
              (buildTree / "data/img/Number.png").string());
    EXPECT_EQ(resolveDataPath("data/img/Unit.png", roots), (root / "data/img/Unit.png").string());
}

TEST_F(DataPathTest, MissingEverywhereStaysAsNamed) {
    InDirectory in(elsewhere);
    EXPECT_EQ(resolveDataPath("data/img/Missing.png", roots), "data/img/Missing.png");
    EXPECT_EQ(resolveDataPath("data/img/Unit.png", {}), "data/img/Unit.png");
}

TEST_F(DataPathTest, AbsolutePathsAreTakenAsGiven) {
    const std::string absolute = (elsewhere / "Unit.png").string();
    EXPECT_EQ(resolveDataPath(absolute, roots), absolute);
}

TEST(DataRootsTest, AreTheWorkingDirectoryTheExecutablesFolderAndShareVantel) {
#ifdef _WIN32
    // The suite's executables are in the build's tests folder.
    const fs::path exeDir = executableDir();
    const char* build = std::getenv("VANTEL_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(fs::equivalent(exeDir, fs::path(build) / "tests")) << exeDir;
#else
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(executableDir(), exeDir);
#endif
    EXPECT_EQ(installedDataRoot(), (exeDir.parent_path() / "share" / "vantel").lexically_normal());
    const std::vector<fs::path> expected{fs::path(), exeDir, installedDataRoot()};
    EXPECT_EQ(dataRoots(), expected);
}

}  // namespace
}  // namespace platform
