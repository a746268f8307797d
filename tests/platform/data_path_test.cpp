// Where the game's data files are read from: the working directory, else the installed copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/image_table.h"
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

// An installed tree (root/share/vantel/data/img/Unit.png) and an empty working directory.
class DataPathTest : public ::testing::Test {
protected:
    TempDir temp;
    fs::path root = fs::path(temp.file("share")) / "vantel";
    fs::path elsewhere = temp.file("home");
    void SetUp() override {
        touch(root / "data/img/Unit.png");
        fs::create_directories(elsewhere);
    }
};

TEST_F(DataPathTest, WorkingDirectoryComesFirst) {
    touch(elsewhere / "data/img/Unit.png");
    InDirectory in(elsewhere);
    EXPECT_EQ(resolveDataPath("data/img/Unit.png", root), "data/img/Unit.png");
}

TEST_F(DataPathTest, InstalledCopyWhenTheWorkingDirectoryHasNone) {
    InDirectory in(elsewhere);
    EXPECT_EQ(resolveDataPath("data/img/Unit.png", root), (root / "data/img/Unit.png").string());
}

TEST_F(DataPathTest, MissingEverywhereStaysAsNamed) {
    InDirectory in(elsewhere);
    EXPECT_EQ(resolveDataPath("data/img/Missing.png", root), "data/img/Missing.png");
    EXPECT_EQ(resolveDataPath("data/img/Unit.png", fs::path()), "data/img/Unit.png");
}

TEST_F(DataPathTest, AbsolutePathsAreTakenAsGiven) {
    const std::string absolute = (elsewhere / "Unit.png").string();
    EXPECT_EQ(resolveDataPath(absolute, root), absolute);
}

TEST(InstalledDataRootTest, IsShareVantelBesideTheExecutablesDirectory) {
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(installedDataRoot(), (exeDir.parent_path() / "share" / "vantel").lexically_normal());
}

}  // namespace
}  // namespace platform
