/*
 * Wraps the real window and records timings around each present, while the other calls shown here
 * pass straight through. The presents recorded so far also serve as the frame count that ends the
 * run, through processMessages. Each present appends one entry to all four vectors, so an index
 * means the same frame in each of them.
 */
#include "pacing/timed_backend.h"

#include <chrono>
#include <ctime>

double SteadyMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

double ClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ThreadCpuMs() {
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

TimedBackend::TimedBackend(platform::SdlBackend& inner, int presents)
    : inner_(inner), presents_(presents) {
    // Reserved up front so that recording a frame allocates nothing.
    presentedAt_.reserve(static_cast<std::size_t>(presents));
    handedOver_.reserve(static_cast<std::size_t>(presents));
    presentCpu_.reserve(static_cast<std::size_t>(presents));
    rowsSent_.reserve(static_cast<std::size_t>(presents));
}

bool TimedBackend::open() {
    return inner_.open();
}

void TimedBackend::close() {
    inner_.close();
}

bool TimedBackend::processMessages() {
    if (!inner_.processMessages()) return false;
    // The inner window is asked first, so a quit from it ends the run early with fewer presents
    // recorded than planned.
    return static_cast<int>(presentedAt_.size()) < presents_;
}

int TimedBackend::nowMs() {
    return inner_.nowMs();
}

void TimedBackend::present(platform::PictureView picture) {
    // The CPU clock is read outside the wall clock on both sides, so the wall time covers the
    // inner present alone.
    const double cpu = ThreadCpuMs();
    const double wall = SteadyMs();
    inner_.present(picture);
    const double done = SteadyMs();
    presentCpu_.push_back(ThreadCpuMs() - cpu);
    handedOver_.push_back(wall);
    presentedAt_.push_back(done);
    // Read after the present, since it describes the last one made.
    rowsSent_.push_back(inner_.rowsLastSent());
}

std::vector<double> TimedBackend::presentWallMs() const {
    std::vector<double> wall;
    wall.reserve(presentedAt_.size());
    for (std::size_t i = 0; i < presentedAt_.size(); ++i)
        wall.push_back(presentedAt_[i] - handedOver_[i]);
    return wall;
}
