// A backend that passes everything on to another and notes when each frame was shown.
#pragma once

#include <ctime>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl_backend.h"

class TimedBackend final : public platform::Backend {
public:
    // Shows `presents` frames through `inner` (the real window), then asks to quit.
    TimedBackend(platform::SdlBackend& inner, int presents);

    bool open() override;
    void close() override;
    // The window's messages; asks to quit once `presents` frames were shown.
    bool processMessages() override;
    platform::HeldInputs held() const override { return inner_.held(); }
    platform::KeySet pressed() const override { return platform::KeySet{}; }
    int nowMs() override;
    // The inner present, timed: when it finished (steady clock) and what it cost.
    void present(platform::PictureView picture) override;

    // Steady-clock milliseconds, one per present, when the frame had been shown.
    const std::vector<double>& presentedAtMs() const { return presentedAt_; }
    // The same, when the frame was handed to the window, before the present's own work.
    const std::vector<double>& handedOverAtMs() const { return handedOver_; }
    // The thread's CPU time and the wall time spent inside each present, in ms.
    const std::vector<double>& presentCpuMs() const { return presentCpu_; }
    std::vector<double> presentWallMs() const;
    // How many of the window's rows each present sent to the display.
    const std::vector<double>& rowsSent() const { return rowsSent_; }

private:
    platform::SdlBackend& inner_;
    int presents_;
    std::vector<double> presentedAt_, handedOver_, presentCpu_, rowsSent_;
};

// Milliseconds on a clock_gettime clock; on the steady clock; and the calling thread's CPU time
// in milliseconds.
double ClockMs(clockid_t clock);
double SteadyMs();
double ThreadCpuMs();
