// The figures vantel-pacing reports, worked out from the times the frames were shown.
#pragma once

#include <string>
#include <vector>

#include "shell/run_game.h"

struct PacingReport {
    int frames = 0;
    double meanMs = 0.0;
    double p50Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    int late = 0;  // periods longer than their budget by more than 0.5 ms
    // The same periods between the frames' hand-overs to the window, which leave out the
    // display server's part: how well the game itself kept time.
    double handoverP99Ms = 0.0;
    double handoverMaxMs = 0.0;
    int handoverLate = 0;
    int cpuPercent = 0;
    long peakRssKib = 0;
    long startupMs = 0;
};

// Whether the period that ends frame `frame` overran the frame loop's budget for it by more
// than 0.5 ms.
bool IsLatePeriod(double periodMs, int frame);

// Fills the period figures from present times (ms, ascending): period i runs from present i to
// present i + 1, and belongs to frame firstFrame + i, whose budget it is held against.
// Percentiles are nearest-rank. Nothing is filled from fewer than two presents.
void SummarizePeriods(const std::vector<double>& presentMs, int firstFrame, PacingReport& report);

// The nearest-rank percentile q (0 < q <= 1) of values; 0 for none.
double Percentile(std::vector<double> values, double q);

// The one line a script compares:
// "pacing: frames=600 mean_ms=16.334 p50_ms=16.000 p99_ms=17.000 max_ms=17.400 late=0
//  handover_p99_ms=17.000 handover_max_ms=17.100 handover_late=0 cpu_pct=97
//  peak_rss_kib=40000 startup_ms=35" (on one line).
std::string PacingLine(const PacingReport& report);
