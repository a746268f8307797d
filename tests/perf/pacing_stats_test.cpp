// The pacing probe's figures from frame times, and its one comparable line.
#include "pacing/pacing_stats.h"

#include <gtest/gtest.h>

// Checks the steps from frame number to budget, from present times to a PacingReport, and from
// report to text, using hand-made figures so that no clock is involved.
TEST(PacingStatsTest, BudgetsRepeatSixteenSeventeenSixteen) {
    const int expected[] = {16, 17, 16, 16, 17, 16, 16};
    for (int frame = 1; frame <= 7; ++frame) EXPECT_EQ(FrameBudgetMs(frame), expected[frame - 1]);
}

TEST(PacingStatsTest, PercentilesAreNearestRank) {
    const std::vector<double> values = {5, 1, 4, 2, 3};
    // The rank is the fraction times the count, rounded up, in sorted order: 0.5 * 5 = 2.5 gives
    // the third smallest, 0.99 * 5 = 4.95 the fifth. An empty list gives 0.
    EXPECT_EQ(Percentile(values, 0.5), 3);
    EXPECT_EQ(Percentile(values, 0.99), 5);
    EXPECT_EQ(Percentile(values, 0.2), 1);
    EXPECT_EQ(Percentile({}, 0.5), 0);
}

TEST(PacingStatsTest, PeriodsAreHeldAgainstTheirOwnFramesBudget) {
    // Frames 31..36 have budgets 16, 17, 16, 16, 17, 16. 16.4 and 17.4 are within half a
    // millisecond of theirs; 16.6 (budget 16) and 17.6 (budget 17) are late.
    const std::vector<double> periods = {16.4, 17.4, 16.6, 16.0, 17.6, 15.9};
    // Seven present times make six periods; the 1000 start cancels out in the differences.
    std::vector<double> shown = {1000.0};
    for (double p : periods) shown.push_back(shown.back() + p);
    PacingReport report;
    SummarizePeriods(shown, 31, report);
    EXPECT_EQ(report.frames, 6);
    EXPECT_NEAR(report.meanMs, (16.4 + 17.4 + 16.6 + 16.0 + 17.6 + 15.9) / 6, 1e-9);
    // Sorted, the periods are 15.9, 16.0, 16.4, 16.6, 17.4, 17.6: the median is rank 3, and p99 is
    // rank 6, the same as the maximum.
    EXPECT_NEAR(report.p50Ms, 16.4, 1e-9);
    EXPECT_NEAR(report.p99Ms, 17.6, 1e-9);
    EXPECT_NEAR(report.maxMs, 17.6, 1e-9);
    EXPECT_EQ(report.late, 2);
}

// A single present has no period to measure, so the fields keep their zero defaults.
TEST(PacingStatsTest, FewerThanTwoPresentsLeaveTheReportAlone) {
    PacingReport report;
    SummarizePeriods({5.0}, 1, report);
    EXPECT_EQ(report.frames, 0);
    EXPECT_EQ(report.meanMs, 0.0);
}

TEST(PacingStatsTest, LineHasTheComparableForm) {
    PacingReport report;
    report.frames = 600;
    report.meanMs = 16.3341;
    report.p50Ms = 16.0;
    report.p99Ms = 17.0;
    report.maxMs = 17.4;
    report.late = 3;
    // Rounds to 17.000 at three decimals.
    report.handoverP99Ms = 17.0004;
    report.handoverMaxMs = 17.2;
    report.handoverLate = 1;
    report.cpuPercent = 97;
    report.peakRssKib = 40000;
    report.startupMs = 35;
    EXPECT_EQ(PacingLine(report),
              "pacing: frames=600 mean_ms=16.334 p50_ms=16.000 p99_ms=17.000 max_ms=17.400 late=3 "
              "handover_p99_ms=17.000 handover_max_ms=17.200 handover_late=1 "
              "cpu_pct=97 peak_rss_kib=40000 startup_ms=35");
}
