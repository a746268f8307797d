// The autopilot plays whole games and wins them, and its runs replay from their keys.
#include <gtest/gtest.h>

#include <sstream>

#include "last_line.h"
#include "sim/simulator.h"

namespace {

class AutopilotTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(AutopilotTest, WinsTheGame) {
    SimOptions options;
    options.seed = GetParam();
    options.autopilot = true;
    options.tracePath = std::string("-");
    std::ostringstream errors;
    std::ostringstream trace;
    ASSERT_EQ(RunSim(options, errors, trace), 0) << errors.str();
    EXPECT_EQ(LastLine(trace.str()).rfind("{\"end\":\"won\"", 0), 0u) << LastLine(trace.str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotTest, ::testing::Range(1u, 21u));

}  // namespace
