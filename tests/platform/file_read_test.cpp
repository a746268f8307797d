// Reading a whole file up to a bound: what comes back for each kind of path, and the bound
// held exactly, across the pieces the file is read in.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

// Files of sizes around the bound and around the 64 KiB pieces: read whole up to the bound,
// refused one byte past it.
TEST(FileReadTest, ReadsWholeUpToTheBoundAndNotAByteMore) {
    TempDir dir;
    struct Case {
        std::size_t size, limit;
        bool read;
    };
    const Case cases[] = {
        {0, 0, true},           {0, 10, true},           {1, 0, false},
        {10, 10, true},         {11, 10, false},         {65535, 65536, true},
        {65536, 65536, true},   {65537, 65536, false},   {65536, 65535, false},
        {200000, 200000, true}, {200001, 200000, false}, {300000, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, bound " + std::to_string(c.limit));
        const std::vector<std::uint8_t> bytes = Counting(c.size);
        const BoundedFile file = readBoundedFile(dir.Write("file", bytes), c.limit);
        if (c.read) {
            EXPECT_EQ(file.failure, FileReadFailure::None);
            EXPECT_EQ(file.bytes, bytes);
        } else {
            EXPECT_EQ(file.failure, FileReadFailure::TooLarge);
            EXPECT_TRUE(file.bytes.empty());
        }
    }
}

TEST(FileReadTest, SaysWhyAPathIsNotRead) {
    TempDir dir;
    const std::string file = dir.Write("file", {1, 2});
    fs::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        FileReadFailure failure;
    };
    std::vector<Case> cases = {
        {dir.file("missing"), FileReadFailure::Missing},
        {dir.file("no/such/folder/file"), FileReadFailure::Missing},
        {file + "/inside", FileReadFailure::Missing},
        {"", FileReadFailure::Missing},
        {dir.file("folder"), FileReadFailure::NotAFile},
    };
#ifndef _WIN32  // no devices or FIFOs in Windows' file system
    // Neither is read: the device never ends, and the pipe would wait for a writer forever.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    cases.push_back({dir.file("pipe"), FileReadFailure::NotAFile});
    cases.push_back({"/dev/zero", FileReadFailure::NotAFile});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const BoundedFile read = readBoundedFile(c.path, 100);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_TRUE(read.bytes.empty());
    }
}

// A caller that takes streams reads a device, cut off at the bound, but never a folder.
TEST(FileReadTest, StreamsAreReadUpToTheBoundWhenAsked) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    EXPECT_EQ(readBoundedFile(dir.file("folder"), 100, FileKinds::StreamsToo).failure,
              FileReadFailure::NotAFile);
#ifndef _WIN32
    const BoundedFile endless = readBoundedFile("/dev/zero", 100, FileKinds::StreamsToo);
    EXPECT_EQ(endless.failure, FileReadFailure::TooLarge);
    EXPECT_TRUE(endless.bytes.empty());
#endif
}

TEST(FileReadTest, AFileThatWillNotOpenSaysWhy) {
    TempDir dir;
    const std::string locked = dir.Write("locked", {1, 2, 3});
    fs::permissions(locked, fs::perms::none);
    BoundedFile read;
    if (!testing_support::AsOrdinaryUser([&] { read = readBoundedFile(locked, 100); })) {
        GTEST_SKIP() << "running as root, which reads a file of mode 000, and cannot become "
                        "another user here to try it";
    }
    EXPECT_EQ(read.failure, FileReadFailure::CannotOpen);
    EXPECT_EQ(read.error, EACCES);
    EXPECT_TRUE(read.bytes.empty());
}

}  // namespace
}  // namespace platform
