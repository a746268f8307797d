// vantel-sim given files and arguments that are wrong in every way a user manages: each is
// refused with exit 2 and a message naming the problem, at once and without a crash, or,
// where the input is merely unusual, the run goes ahead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "last_line.h"
#include "replay/input_script.h"
#include "sim/simulator.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class HostileInputTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        return dir.WriteText(name, bytes);
    }

    // Runs with the script and a short frame limit; the exit code, with stderr in `errors`.
    int RunWith(const std::string& script, std::string& errors) {
        SimOptions options;
        options.inputPath = script;
        options.maxFrames = 5;
        // Emplaced: assigning the literal trips a false -Wrestrict in GCC 12.
        options.tracePath.emplace("-");
        std::ostringstream err, out;
        const int code = RunSim(options, err, out);
        errors = err.str();
        trace = out.str();
        return code;
    }

    TempDir dir;
    std::string trace;
};

struct BadScript {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST_F(HostileInputTest, BadScriptsAreRefusedNamingTheLine) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    const BadScript cases[] = {
        {"binary", binary, "line 1:"},
        {"nul bytes", std::string("10 Z\0\0\0", 7), "line 1: unknown key"},
        {"negative count", "-3 Z\n", "at least 1"},
        {"count past a long", "1 -\n18446744073709551616 Z\n", "line 2: the frame count"},
        {"billions of frames", "999999999 Z\n999999999 -\n", "line 2: the script runs longer"},
        {"one endless line", std::string(1u << 20, '7'), "line 1: the line is longer than 4096"},
        {"line past the bound", "5 Z\n" + std::string(4097, ' ') + "\n",
         "line 2: the line is longer"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(RunWith(Write("bad.keys", c.bytes), errors), 2);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_LT(errors.size(), 400u) << "the message echoes the file";
        EXPECT_TRUE(trace.empty());
    }
}

TEST_F(HostileInputTest, EnormousScriptIsRefusedAtItsSizeBound) {
    // Well-formed lines past 16 MiB: refused when the bound is reached, not read to the end.
    const std::string line = std::string(4000, ' ') + "1 Z\n";
    std::string big;
    while (big.size() <= 2 * InputScript::kMaxBytes) big += line;
    std::string errors;
    EXPECT_EQ(RunWith(Write("big.keys", big), errors), 2);
    EXPECT_NE(errors.find("longer than 16 MiB"), std::string::npos) << errors;
}

TEST_F(HostileInputTest, EndlessDevicesAreRefusedAtOnce) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(device);
        if (!fs::exists(device)) GTEST_SKIP() << device << " is missing";
        std::string errors;
        EXPECT_EQ(RunWith(device, errors), 2);
        EXPECT_NE(errors.find("line "), std::string::npos) << errors;
    }
}

TEST_F(HostileInputTest, UnreadableScriptsAreRefused) {
    fs::create_directories(dir.file("folder.keys"));
    std::vector<std::string> paths = {dir.file("missing.keys"), dir.file("folder.keys")};
    std::string errors;
    for (const std::string& path : paths) {
        EXPECT_EQ(RunWith(path, errors), 2) << path;
        EXPECT_NE(errors.find("cannot read the input script"), std::string::npos) << errors;
    }
    // Without read permission, as an ordinary user: root reads through it.
    const std::string locked = Write("locked.keys", "5 Z\n");
    fs::permissions(locked, fs::perms::none);
    int code = 0;
    if (!testing_support::AsOrdinaryUser([&] { code = RunWith(locked, errors); })) {
        GTEST_SKIP() << "running as root, which reads a file of mode 000, and cannot become "
                        "another user here to try it";
    }
    EXPECT_EQ(code, 2);
    EXPECT_NE(errors.find("cannot read the input script"), std::string::npos) << errors;
}

TEST_F(HostileInputTest, UnusualButSoundScriptsRun) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"comments only", "# nothing\n\n   \n# at all"},
        {"no newline at the end", "3 Z"},
        {"CRLF line ends", "3 Z\r\n2 -\r\n"},
        {"UTF-8 byte-order mark",
         "\xef\xbb\xbf"
         "10 Z\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string errors;
        EXPECT_EQ(RunWith(Write("ok.keys", bytes), errors), 0) << errors;
        EXPECT_EQ(LastLine(trace), "{\"end\":\"limit\",\"frames\":5,\"seed\":1}");
    }
}

}  // namespace
