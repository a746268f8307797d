// vantel-bench: what a frame costs, against the floor (one fill of the framebuffer) and against
// SDL2's own software renderer drawing the same frame.
//
// The busiest frame is the one with the most enemy bullets in the autopilot's game of seed 1,
// found and reached by running that game (PeakGame), never built by hand.
//
// The goals, as ratios of medians from one run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true: BM_DrawPeakFrame at most 1.5 BM_FillFloor and at
// most 0.2 BM_DrawPeakFrameSdlSoftware; BM_UpdatePeakFrame at most 0.2 BM_FillFloor;
// BM_Stress10k at most 25 BM_FillFloor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/game_parts.h"
#include "math/exact_math.h"
#include "peak_frame_recording.h"
#include "peak_game.h"
#include "platform/data_path.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "render/canvas.h"
#include "render/draw.h"
#include "replay/replay_recorder.h"
#include "replay/world_state.h"
#include "sdl_software_replay.h"
#include "shell/game_world.h"
#include "shell/palette.h"
#include "shell/run_game.h"
#include "sim/autopilot.h"
#include "stage/straight_bullet.h"

namespace {

// Frames measured on one rebuilt world before it is rebuilt again. Over the 32 frames after the
// peak of seed 1 the bullets number 110 to 126 (mean 119; the peak has 126), so every measured
// frame carries nearly the peak's load; the rebuild itself is not timed.
constexpr int kFramesPerRebuild = 32;

void BM_FillFloor(benchmark::State& state) {
    std::vector<render::Colour> pixels(static_cast<std::size_t>(render::Canvas::kWidth) *
                                       render::Canvas::kHeight);
    render::Colour colour = 0xFF000000u;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), colour);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
        colour ^= 0x00FFFF00u;
    }
}
BENCHMARK(BM_FillFloor);

void BM_DrawPeakFrame(benchmark::State& state) {
    const PeakGame& game = PeakGame::SeedOne();
    game.RunToPeak([&] {
        for (auto _ : state) {
            gameWorld->Draw();
            benchmark::ClobberMemory();
        }
    });
    state.counters["frame"] = game.peakFrame();
    state.counters["bullets"] = game.peakBullets();
}
BENCHMARK(BM_DrawPeakFrame);

void BM_DrawPeakFrameSdlSoftware(benchmark::State& state) {
    static const PeakFrameRecording recording = RecordPeakFrame(PeakGame::SeedOne());
    SdlSoftwareReplay replay(recording.calls);
    for (auto _ : state) {
        replay.Render();
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = static_cast<double>(recording.calls.calls.size());
}
BENCHMARK(BM_DrawPeakFrameSdlSoftware);

void BM_UpdatePeakFrame(benchmark::State& state) {
    const PeakGame& game = PeakGame::SeedOne();
    ResimulatedWorld world(game);
    world.Rebuild();
    double bullets = 0.0;
    for (auto _ : state) {
        if (world.frame() >= game.peakFrame() + kFramesPerRebuild) {
            state.PauseTiming();
            world.Rebuild();
            state.ResumeTiming();
        }
        world.Step();
        bullets += static_cast<double>(gameWorld->bullets.size());
    }
    state.counters["bullets"] = bullets / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdatePeakFrame);

// Tops the world's bullets up to `count` with bullets like the helpers' (radius 4, red and blue),
// anywhere on the playfield at least 48 pixels from the ship and flying straight away from it
// faster than it can steer, so that they never touch it and the recorded game goes on as it was.
void TopUpBullets(std::size_t count, std::mt19937& random) {
    std::uniform_real_distribution<float> x(0.0f, 640.0f), y(0.0f, 416.0f);
    std::uniform_real_distribution<double> speed(4.0, 6.0);
    const Vec3 ship = gameWorld->player->position;
    bool red = false;
    while (gameWorld->bullets.size() < count) {
        const Vec3 at{x(random), y(random), 0.0f};
        const double dx = at.x - ship.x, dy = at.y - ship.y;
        if (dx * dx + dy * dy < 48.0 * 48.0) continue;
        // An unaimed bullet starts toward -x; turning that by pi + phi points it along phi.
        const double away = std::atan2(dy, dx) + 3.14159265358979323846;
        red = !red;
        gameWorld->AddBullet(std::make_unique<StraightBullet>(
            StraightBullet::Launch{.position = at,
                                   .colour = palette[red ? PaletteIndex::Red : PaletteIndex::Blue],
                                   .radius = 4,
                                   .aimAtPlayer = false,
                                   .fieldMargin = 8.0,
                                   .speed = speed(random),
                                   .angleOffset = away}));
    }
}

void BM_Stress10k(benchmark::State& state) {
    constexpr std::size_t kBullets = 10'000;
    const PeakGame& game = PeakGame::SeedOne();
    ResimulatedWorld world(game);
    std::mt19937 random(1u);
    world.Rebuild();
    TopUpBullets(kBullets, random);
    for (auto _ : state) {
        render::clearScreen();
        world.Step();
        gameWorld->Draw();
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (world.frame() >= game.peakFrame() + kFramesPerRebuild) world.Rebuild();
        TopUpBullets(kBullets, random);
        state.ResumeTiming();
    }
    state.counters["bullets"] = static_cast<double>(kBullets);
}
BENCHMARK(BM_Stress10k)->Unit(benchmark::kMicrosecond);

void BM_HeadlessGame(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        platform::HeadlessBackend backend;
        frames += RunGame(backend, MakeGameParts(1u), AutopilotKeys()).frames;
    }
    gameWorld.reset();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond);

// What recording a replay adds to a frame, on the busiest frame's world: the keys appended
// every frame, and every 300th frame the hash of the whole state, whose share is counted in.
void BM_RecordFrame(benchmark::State& state) {
    const PeakGame& game = PeakGame::SeedOne();
    ResimulatedWorld world(game);
    world.Rebuild();
    ReplayRecorder recorder(game.seed(), "bench", "linux");
    FrameReport frame;
    for (auto _ : state) {
        ++frame.frame;
        frame.keys = game.keysAt(game.peakFrame() + frame.frame % 64);
        recorder.Observe(*gameWorld, frame);
    }
    benchmark::DoNotOptimize(recorder.frames());
}
BENCHMARK(BM_RecordFrame);

// One hash of the busiest frame's state.
void BM_StateHash(benchmark::State& state) {
    const PeakGame& game = PeakGame::SeedOne();
    ResimulatedWorld world(game);
    world.Rebuild();
    for (auto _ : state) benchmark::DoNotOptimize(WorldStateHash(*gameWorld));
    state.counters["bullets"] = static_cast<double>(gameWorld->bullets.size());
}
BENCHMARK(BM_StateHash);

// The game's own sine and cosine against the C library's, over angles like the game's (a turn
// and a bit, from just below 0): the price of having the same bits on every platform.
template <double (*Sin)(double), double (*Cos)(double)>
void BM_SinCos(benchmark::State& state) {
    std::vector<double> angles(1024);
    for (std::size_t i = 0; i < angles.size(); ++i) angles[i] = -0.7 + 0.00613 * i;
    for (auto _ : state) {
        double sum = 0.0;
        for (const double a : angles) sum += Sin(a) + Cos(a);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
double StdSin(double x) {
    return std::sin(x);
}
double StdCos(double x) {
    return std::cos(x);
}
BENCHMARK(BM_SinCos<math::exactSin, math::exactCos>)->Name("BM_SinCos/exact");
BENCHMARK(BM_SinCos<StdSin, StdCos>)->Name("BM_SinCos/std");

}  // namespace

int main(int argc, char** argv) {
    // Without its images the game still plays, quietly, and its frames would be priced with no
    // boss and no sprites in them.
    if (!std::filesystem::exists(platform::resolveDataPath("data/img/Unit.png"))) {
        std::fprintf(stderr,
                     "vantel-bench: the game's images (data/img) are not found; run it from the "
                     "repository's root or the build folder\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
