// The game the benchmarks measure: the autopilot's game of one seed, recorded once, and the
// frame of it with the most enemy bullets, reached again by simulation whenever it is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/headless_backend.h"
#include "shell/key_state.h"

// The autopilot plays the seed's game once through the real frame loop; its keys are kept, so
// every later run of the same game replays them (the same seed and keys give the same game)
// without paying for the pilot's look-ahead.
class PeakGame {
public:
    // Plays the whole game; the frame with the most bullets (the first such) is the peak.
    explicit PeakGame(std::uint32_t seed);

    // The seed 1 game, played on first use.
    static const PeakGame& SeedOne();

    std::uint32_t seed() const { return seed_; }
    int frames() const { return static_cast<int>(keys_.size()); }
    int peakFrame() const { return peakFrame_; }
    int peakBullets() const { return bulletsAt(peakFrame_); }
    // Bullets alive after frame f's drawing, f from 1.
    int bulletsAt(int frame) const { return bullets_.at(static_cast<std::size_t>(frame - 1)); }
    // The keys the autopilot held in frame f, f from 1; none past the end.
    KeyState keysAt(int frame) const;

    // Replays the game through RunGame on a headless backend and, right after the peak frame's
    // drawing, calls atPeak with the platform running and gameWorld as the game left it. The
    // run ends after that frame; gameWorld is reset before the return.
    void RunToPeak(const std::function<void()>& atPeak) const;

private:
    std::uint32_t seed_;
    std::vector<KeyState> keys_;
    std::vector<int> bullets_;
    int peakFrame_ = 0;
};

// The peak world again, rebuilt without drawing: RunGame's game work of frames 1 to the peak
// (UpdateWorld with the recorded keys) on a fresh world. Cheap enough to do many times, which
// a benchmark that changes the world needs, since game objects cannot be copied. Drawing is
// skipped because nothing that UpdateWorld reads depends on it; only the boss's gauge, which
// fills as it is drawn, differs from the game's, so this world is for updating, not pictures.
class ResimulatedWorld {
public:
    explicit ResimulatedWorld(const PeakGame& game);
    ResimulatedWorld(const ResimulatedWorld&) = delete;
    ResimulatedWorld& operator=(const ResimulatedWorld&) = delete;
    // Drops the world and shuts the platform down.
    ~ResimulatedWorld();

    // Builds a fresh world and runs it to the end of frame `frame` (the peak by default).
    void Rebuild(int frame = -1);
    // The next frame's game work: the frame loop's steps 2 to 8 (keys sampled from the
    // headless backend, which holds the recorded keys of that frame) without the drawing.
    void Step();
    // The frame the world has finished.
    int frame() const { return frame_; }

private:
    const PeakGame& game_;
    platform::HeadlessBackend backend_;
    int frame_ = 0;
};
