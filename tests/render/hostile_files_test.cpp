// Image paths that are wrong in the ways a machine manages: no permission, a pipe nobody
// writes to, links that lead nowhere, a file where a folder should be. Each gives the handle
// that draws nothing, at once: no crash, no block, no exception.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "png_bytes.h"
#include "render/image.h"
#include "render/image_table.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace render {
namespace {

namespace fs = std::filesystem;

class HostileFilesTest : public ::testing::Test {
protected:
    // Every way in: the whole file, the file cut into cells, and the file read alone.
    void expectRefused(const std::string& path) {
        SCOPED_TRACE(path);
        EXPECT_EQ(table.load(path), kNoImage);
        std::array<int, 2> cells{7, 7};
        EXPECT_FALSE(table.loadCells(path, 2, 2, 1, 1, 1, cells.data()));
        EXPECT_EQ(cells, (std::array<int, 2>{kNoImage, kNoImage}));
        EXPECT_FALSE(readPngFile(path).has_value());
        EXPECT_EQ(table.size(), 0u);
    }

    TempDir dir;
    ImageTable table;
    const png_bytes::Bytes sound = png_bytes::make(2, 1, 8, 0, {0, 10, 200});
};

TEST_F(HostileFilesTest, PathsThatLeadNowhereGiveTheEmptyHandle) {
    ASSERT_TRUE(decodePng(sound).has_value());
    const std::string file = dir.Write("file.png", sound);
    std::vector<std::string> paths{file + "/inside.png", dir.file(std::string(5000, 'x') + ".png"),
                                   std::string(), std::string("\n"),
                                   dir.file("bad\xff\xfe name.png")};
#ifndef _WIN32  // symbolic links need a privilege on Windows that a game does not have
    fs::create_symlink("loop-b.png", dir.file("loop-a.png"));
    fs::create_symlink("loop-a.png", dir.file("loop-b.png"));
    fs::create_symlink("gone.png", dir.file("dangling.png"));
    paths.push_back(dir.file("loop-a.png"));
    paths.push_back(dir.file("dangling.png"));
#endif
    for (const std::string& path : paths) expectRefused(path);
}

TEST_F(HostileFilesTest, PipeWithoutAWriterDoesNotBlock) {
    // Opening a FIFO for reading waits for a writer; the loader must not even try.
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in its file system";
#endif
    const std::string fifo = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    expectRefused(fifo);
}

TEST_F(HostileFilesTest, FileWithoutReadPermissionGivesTheEmptyHandle) {
    const std::string locked = dir.Write("locked.png", sound);
    fs::permissions(locked, fs::perms::none);
    if (!testing_support::AsOrdinaryUser([&] { expectRefused(locked); })) {
        GTEST_SKIP() << "running as root, which reads a file of mode 000, and cannot become "
                        "another user here to try it";
    }
}

}  // namespace
}  // namespace render
