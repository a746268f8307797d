/*
 * Reduces a run of ascending timestamps to period figures and formats them as one line.
 * SummarizePeriods takes the differences between neighbours, holds each against its own frame's
 * budget through IsLatePeriod and gets its quantiles from Percentile. PacingLine computes nothing,
 * so the report must be complete before it is called.
 */
#include "pacing/pacing_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool IsLatePeriod(double periodMs, int frame) {
    return periodMs > FrameBudgetMs(frame) + 0.5;
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: for 5 values and q = 0.5, ceil(2.5) is 3, which is index 2. The clamp
    // stops rank 0 from wrapping round when 1 is subtracted.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void SummarizePeriods(const std::vector<double>& presentMs, int firstFrame, PacingReport& report) {
    if (presentMs.size() < 2) return;
    std::vector<double> periods;
    periods.reserve(presentMs.size() - 1);
    report.late = 0;
    for (std::size_t i = 0; i + 1 < presentMs.size(); ++i) {
        const double period = presentMs[i + 1] - presentMs[i];
        periods.push_back(period);
        if (IsLatePeriod(period, firstFrame + static_cast<int>(i))) ++report.late;
    }
    report.frames = static_cast<int>(periods.size());
    // The differences telescope, so the two ends suffice: presents at 0, 16 and 33 give 33 / 2 =
    // 16.5.
    report.meanMs = (presentMs.back() - presentMs.front()) / static_cast<double>(periods.size());
    report.p50Ms = Percentile(periods, 0.50);
    report.p99Ms = Percentile(periods, 0.99);
    report.maxMs = *std::max_element(periods.begin(), periods.end());
}

std::string PacingLine(const PacingReport& r) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "pacing: frames=%d mean_ms=%.3f p50_ms=%.3f p99_ms=%.3f max_ms=%.3f late=%d "
                  "handover_p99_ms=%.3f handover_max_ms=%.3f handover_late=%d "
                  "cpu_pct=%d peak_rss_kib=%ld startup_ms=%ld",
                  r.frames, r.meanMs, r.p50Ms, r.p99Ms, r.maxMs, r.late, r.handoverP99Ms,
                  r.handoverMaxMs, r.handoverLate, r.cpuPercent, r.peakRssKib, r.startupMs);
    return line;
}
