// vantel-pacing: the real window and the real frame loop, played by the autopilot, with the
// time each frame was shown; prints how evenly the frames came and what the game cost.
//
//   vantel-pacing [--frames N]     N periods measured after 30 warm-up frames (default 600)
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>

#include "app/game_parts.h"
#include "pacing/pacing_options.h"
#include "pacing/pacing_stats.h"
#include "pacing/timed_backend.h"
#include "platform/sdl_backend.h"
#include "render/canvas.h"
#include "shell/game_world.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"

namespace {

constexpr int kWarmUpFrames = 30;

// When the process started, in steady-clock ms (the kernel's start time, to its 10 ms tick);
// negative when /proc cannot tell.
double ProcessStartSteadyMs() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Field 22, start time in clock ticks since boot; the fields after ')' begin with field 3.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double ticks = std::stod(field.empty() ? "-1" : field);
    if (ticks < 0) return -1.0;
    const double startBootMs = ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    // Boot time and the steady clock differ by the time suspended; take that offset now.
    const double offset = ClockMs(CLOCK_BOOTTIME) - SteadyMs();
    return startBootMs - offset;
}

double CpuSecondsUsed(rusage& usage) {
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    const double mainStartMs = SteadyMs();
    const auto parsed = ParsePacingOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* bad = std::get_if<PacingUsageError>(&parsed)) {
        if (bad->message.empty()) {
            std::fprintf(stderr, "%s", PacingUsage().c_str());
        } else {
            std::fprintf(stderr, "vantel-pacing: %s\n", bad->message.c_str());
        }
        return 2;
    }
    const int frames = std::get_if<PacingOptions>(&parsed)->frames;

    platform::SdlBackend window;
    TimedBackend timed(window, kWarmUpFrames + frames + 1);
    const GameOutcome outcome = RunGame(timed, MakeGameParts(1u), AutopilotKeys());
    gameWorld.reset();
    if (outcome.end == GameEnd::NoPlatform) return 1;

    const std::vector<double>& shown = timed.presentedAtMs();
    if (static_cast<int>(shown.size()) < kWarmUpFrames + frames + 1) {
        std::fprintf(stderr, "vantel-pacing: the game ended after %zu shown frames\n",
                     shown.size());
        return 1;
    }
    PacingReport report;
    // Periods of frames 31 to 30 + N: from each one's present to the next.
    const std::vector<double> measured(shown.begin() + kWarmUpFrames, shown.end());
    SummarizePeriods(measured, kWarmUpFrames + 1, report);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double processStart = ProcessStartSteadyMs();
    const double since = processStart >= 0.0 ? processStart : mainStartMs;
    report.cpuPercent =
        static_cast<int>(std::lround(CpuSecondsUsed(usage) * 1e5 / (SteadyMs() - since)));
    report.peakRssKib = usage.ru_maxrss;
    report.startupMs = std::lround(shown.front() - since);

    std::printf(
        "frames:   %d periods after %d warm-up frames (budgets 16, 17, 16 ms; 49/3 = 16.333)\n",
        report.frames, kWarmUpFrames);
    std::printf("period:   mean %.3f ms, p50 %.3f, p99 %.3f, max %.3f\n", report.meanMs,
                report.p50Ms, report.p99Ms, report.maxMs);
    // A late period ends in a present that waited on the display server, or in a frame that
    // did not get the processor in time; telling them apart says where to look.
    int lateInPresent = 0;
    const std::vector<double> presentWall = timed.presentWallMs();
    for (int i = 0; i < report.frames; ++i) {
        const std::size_t at =
            static_cast<std::size_t>(kWarmUpFrames) + static_cast<std::size_t>(i);
        const double period = shown[at + 1] - shown[at];
        if (IsLatePeriod(period, kWarmUpFrames + 1 + i) && presentWall[at + 1] > 1.0) {
            ++lateInPresent;
        }
    }
    std::printf(
        "late:     %d periods over their budget by more than 0.5 ms (%d of them ending in a "
        "present that took over 1 ms)\n",
        report.late, lateInPresent);
    // The same periods between the moments the frames were handed over, which leaves out how
    // long the display server took to take each one.
    PacingReport handedOver;
    const std::vector<double>& handed = timed.handedOverAtMs();
    SummarizePeriods(std::vector<double>(handed.begin() + kWarmUpFrames, handed.end()),
                     kWarmUpFrames + 1, handedOver);
    std::printf(
        "          between hand-overs to the window: mean %.3f, p50 %.3f, p99 %.3f, max %.3f, "
        "late %d\n",
        handedOver.meanMs, handedOver.p50Ms, handedOver.p99Ms, handedOver.maxMs, handedOver.late);
    report.handoverP99Ms = handedOver.p99Ms;
    report.handoverMaxMs = handedOver.maxMs;
    report.handoverLate = handedOver.late;
    std::printf("present:  median %.3f ms CPU, %.3f ms wall (upload and flip), p99 %.3f ms wall\n",
                Percentile(timed.presentCpuMs(), 0.5), Percentile(presentWall, 0.5),
                Percentile(presentWall, 0.99));
    const std::vector<double>& rows = timed.rowsSent();
    std::printf("rows:     median %.0f of %d sent to the display per present, mean %.0f\n",
                Percentile(rows, 0.5), render::Canvas::kHeight,
                std::accumulate(rows.begin(), rows.end(), 0.0) / static_cast<double>(rows.size()));
    std::printf("cpu:      %d%% of one core, over the process's life\n", report.cpuPercent);
    std::printf("memory:   %ld KiB peak resident\n", report.peakRssKib);
    std::printf(
        "start-up: %ld ms from process start to the first shown frame (%.1f ms from main)\n",
        report.startupMs, shown.front() - mainStartMs);
    std::printf("%s\n", PacingLine(report).c_str());
    return 0;
}
