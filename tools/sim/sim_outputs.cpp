/*
 * Sends what a headless run leaves behind to its files and streams. Open prepares the trace and
 * the capture and can refuse the run before a game starts; Frame then feeds each enabled output,
 * GameEnded closes one game, and Finish writes out the rest and turns failures into the exit code.
 * Frame and GameEnded may read the global gameWorld, so it must still exist when they run.
 */
#include "sim/sim_outputs.h"

#include <ctime>
#include <utility>
#include <vector>

#include "app/game_parts.h"
#include "platform/user_files.h"
#include "shell/game_world.h"
#include "sim/process_memory.h"
#include "sim/run_tally.h"
#include "sim/trace_output.h"
#include "platform/platform.h"

SimOutputs::SimOutputs(const SimOptions& options, std::ostream& out, std::ostream& errors,
                       TraceOutput trace)
    : trace_(std::move(trace)),
      out_(&out),
      errors_(&errors),
      // The figures keep out of a trace or a recording on standard output.
      statsOut_(options.tracePath == "-" || options.recordPath == "-" ? &errors : &out),
      stats_(options.stats),
      quiet_(options.quiet),
      firstSeed_(options.seed) {
    // The path's ending alone picks the format, so a run never fills both recorders.
    if (options.recordPath && options.recordPath->ends_with(".vrp")) {
        replayRecording_.emplace(ReplayRecording{
            *options.recordPath,
            ReplayRecorder(options.seed, GameVersion(), platform::platformName()), std::nullopt});
    } else if (options.recordPath) {
        recording_.emplace(*options.recordPath, options.seed);
    }
}

std::optional<SimOutputs> SimOutputs::Open(const SimOptions& options, std::ostream& out,
                                           std::ostream& errors) {
    auto trace = TraceOutput::Open(options, out, errors);
    if (!trace) return std::nullopt;
    SimOutputs outputs(options, out, errors, std::move(*trace));
    if (options.captureDir) {
        outputs.capture_ = FrameCapture::Open(options, errors);
        if (!outputs.capture_) return std::nullopt;
    }
    return outputs;
}

void SimOutputs::Frame(const FrameReport& frame) {
    if (recording_) recording_->Add(frame.keys);
    if (replayRecording_) replayRecording_->recorder.Observe(*gameWorld, frame);
    // The check spares building the world's JSON when neither a stream nor the digest would take
    // it.
    if (trace_.wanted()) trace_.Add(TraceFrameLine(*gameWorld, frame));
    if (capture_) capture_->Frame(frame.frame, *errors_);
}

void SimOutputs::GameEnded(int game, std::uint32_t seed, const std::string& end, int frames) {
    trace_.Add(TraceEndLine(end, frames, seed));
    if (replayRecording_) {
        // A run that --frames or --quit-at stopped is a game closed there.
        const GameEnd how = end == "won"    ? GameEnd::Won
                            : end == "lost" ? GameEnd::Lost
                                            : GameEnd::Quit;
        // The recorder is handed the world here, so the caller may reset gameWorld only after
        // GameEnded returns.
        replayRecording_->replay =
            replayRecording_->recorder.Finish(*gameWorld, how, std::time(nullptr));
    }
    if (stats_) *statsOut_ << StatsGameLine(game, seed, end, frames, ProcessMemoryNow()) << '\n';
}

int SimOutputs::Finish(const RunTally& tally) {
    if (stats_) *statsOut_ << StatsRunLine(tally, ProcessMemoryNow()) << '\n';
    // Each in turn, whatever the others did: the summary says what was written.
    std::vector<std::string> wrote;
    bool ok = trace_.Finish(*out_, *errors_, wrote);
    // The call stands before ok on purpose: with ok first, a failed trace would short-circuit and
    // the capture would never be finished.
    if (capture_) ok = capture_->Finish(wrote) && ok;
    if (recording_) ok = recording_->Finish(*out_, *errors_, wrote) && ok;
    // GameEnded sets the replay, so a run in which no game ended writes no replay file.
    if (replayRecording_ && replayRecording_->replay) {
        const std::string& path = replayRecording_->path;
        if (const auto problem =
                platform::writeFileWhole(path, EncodeReplay(*replayRecording_->replay))) {
            *errors_ << "vantel-sim: " << *problem << "\n";
            ok = false;
        } else {
            wrote.push_back("the replay to " + path);
        }
    }
    // The list in wrote is complete only here, after every output has had its turn.
    if (!quiet_) *errors_ << SummaryLine(tally, firstSeed_, wrote) << '\n';
    return ok ? 0 : 2;
}
