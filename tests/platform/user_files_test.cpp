// The player's files: where replays are kept, and a file written whole or not at all.
#include "platform/user_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace platform {
namespace {

// Gives bare file names, not paths, and does not go into subfolders. The order of a
// directory_iterator is unspecified, so compare the result with a list of one name or sort it
// first. A folder that does not exist makes the iterator throw.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(UserFilesTest, ReplaysFolderFollowsTheXdgRule) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so on Windows the cases below are compiled but not run.
    GTEST_SKIP() << "the XDG rule is Linux's; Windows takes %APPDATA%";
#endif
    struct Case {
        // A null pointer stands for a variable that is not set, as getenv reports it.
        const char* xdgDataHome;
        const char* home;
        std::filesystem::path want;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/vantel/replays"},
        {nullptr, "/home/p", "/home/p/.local/share/vantel/replays"},
        {"relative/data", "/home/p", "/home/p/.local/share/vantel/replays"},  // ignored
        {"", "/home/p", "/home/p/.local/share/vantel/replays"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const Case& c : cases) {
        // The message swaps a null pointer for "(unset)", because streaming a null char pointer is
        // not allowed.
        EXPECT_EQ(replaysFolderFor(c.xdgDataHome, c.home), c.want)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(UserFilesTest, WritesWholeReplacingAndMakingTheFolder) {
    TempDir dir;
    // Neither a nor b exists yet, so the first write has to make both levels.
    const std::filesystem::path path = dir.file("a/b/file.vrp");
    ASSERT_EQ(writeFileWhole(path, {1, 2, 3}), std::nullopt);
    // The second content is shorter on purpose: writing over the old bytes in place without
    // cutting the file would leave 4, 5, 3.
    ASSERT_EQ(writeFileWhole(path, {4, 5}), std::nullopt);
    EXPECT_EQ(readFileUpTo(path, 10).bytes, (std::vector<std::uint8_t>{4, 5}));
    // A helper file left beside the target after a successful write would show up as a second name
    // here.
    EXPECT_EQ(namesIn(dir.file("a/b")), std::vector<std::string>{"file.vrp"});
}

TEST(UserFilesTest, AFolderThatIsAFileIsRefusedAndNothingIsLeft) {
    TempDir dir;
    // A plain file now holds the name that the path below needs as a folder, so making that folder
    // must fail.
    dir.WriteText("blocker", "x");
    const auto problem = writeFileWhole(dir.file("blocker/file.vrp"), {1});
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("cannot make the folder"), std::string::npos) << *problem;
    EXPECT_EQ(namesIn(dir.file("")), std::vector<std::string>{"blocker"});
}

// A full disk, as the process sees one: a file may not grow past a few bytes.
TEST(UserFilesTest, AFullDiskLeavesTheOldFileAndNoPart) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit to stand for a full disk here";
#else
    TempDir dir;
    const std::filesystem::path path = dir.file("kept.vrp");
    ASSERT_EQ(writeFileWhole(path, {7, 7}), std::nullopt);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that writeFileWhole can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old soft limit can be
    // put back without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto problem = writeFileWhole(path, std::vector<std::uint8_t>(100'000, 1));
    // The limit and the handler belong to the whole process, so both are restored before the first
    // ASSERT that could leave the test early.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("cannot write"), std::string::npos) << *problem;
    // The old two bytes must survive, so the new content may not go into the kept file before it
    // is complete.
    EXPECT_EQ(readFileUpTo(path, 10).bytes, (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(namesIn(dir.file("")), std::vector<std::string>{"kept.vrp"});
#endif
}

TEST(UserFilesTest, ReadsUpToItsLimit) {
    TempDir dir;
    dir.Write("four", {1, 2, 3, 4});
    // The limit is inclusive: four bytes pass with a limit of 4 and are refused with 3.
    EXPECT_EQ(readFileUpTo(dir.file("four"), 4).bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(readFileUpTo(dir.file("four"), 3).problem,
              "too large: 4 bytes, more than the 3 it may have");
    EXPECT_EQ(readFileUpTo(dir.file("none"), 3).problem, "no such file");
    EXPECT_EQ(readFileUpTo(dir.file(""), 3).problem, "cannot be read");
#ifndef _WIN32  // a stream that never ends is cut off at the bound
    // The device gives bytes without end and has no useful size to ask for, so the bound must hold
    // during the reading itself. The message can then say only "over 3 bytes", not a total.
    EXPECT_EQ(readFileUpTo("/dev/zero", 3).problem,
              "too large: over 3 bytes, more than the 3 it may have");
#endif
}

// A replay handed over through a pipe, as a shell's <(...) or /dev/stdin does, reads whole.
TEST(UserFilesTest, AFileThroughAPipeReadsWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "no named pipes in the file system here";
#else
    TempDir dir;
    const std::filesystem::path pipe = dir.file("replay");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // More than the 65536 bytes a Linux pipe holds by default, so one read cannot fetch it all and
    // the reader has to go on until the end of the stream.
    const std::vector<std::uint8_t> sent(100000, 7);
    // Opening a named pipe for writing waits for a reader, so the writer needs its own thread; on
    // the test's thread it would block for good.
    std::thread writer([&] {
        std::FILE* out = std::fopen(pipe.c_str(), "wb");
        if (out == nullptr) return;
        std::fwrite(sent.data(), 1, sent.size(), out);
        std::fclose(out);
    });
    const FileContents got = readFileUpTo(pipe, 1 << 20);
    // The thread uses sent and pipe by reference and must be joined before it is destroyed, so
    // this comes before the checks.
    writer.join();
    EXPECT_EQ(got.problem, "");
    EXPECT_EQ(got.bytes, sent);
#endif
}

}  // namespace
}  // namespace platform
