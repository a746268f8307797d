// vantel-pacing's command line: a count after --frames, either way, or the usage alone.
#include "pacing/pacing_options.h"

#include <gtest/gtest.h>

// Runs argument lists through ParsePacingOptions and checks which alternative of the returned
// variant comes back, options or a usage error; each ASSERT_TRUE ends the test before std::get
// could throw on the wrong one.
TEST(PacingOptionsTest, FramesComeNextOrAfterEquals) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, 600}, {{"--frames", "1"}, 1}, {{"--frames=1000000"}, 1000000}};
    for (const auto& [args, frames] : cases) {
        const auto parsed = ParsePacingOptions(args);
        ASSERT_TRUE(std::holds_alternative<PacingOptions>(parsed));
        EXPECT_EQ(std::get<PacingOptions>(parsed).frames, frames);
    }
}

TEST(PacingOptionsTest, ABadCountSaysWhatItWantsAndTheRestGetTheUsage) {
    // The first two counts lie just outside the accepted range, so the message quotes them back.
    // An empty message goes with a flag lacking its count, an unknown flag or a bare number.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "0"}, "--frames wants a count from 1 to 1000000, not \"0\""},
        {{"--frames=1000001"}, "--frames wants a count from 1 to 1000000, not \"1000001\""},
        {{"--frames"}, ""},
        {{"--bogus"}, ""},
        {{"600"}, ""},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = ParsePacingOptions(args);
        ASSERT_TRUE(std::holds_alternative<PacingUsageError>(parsed)) << message;
        EXPECT_EQ(std::get<PacingUsageError>(parsed).message, message);
    }
    EXPECT_EQ(PacingUsage(), "usage: vantel-pacing [--frames N]\n");
}
