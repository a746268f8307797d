#include "sim/sim_outputs.h"

#include <utility>
#include <vector>

#include "shell/game_world.h"
#include "sim/process_memory.h"
#include "sim/run_report.h"
#include "sim/trace_writer.h"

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
    if (options.recordPath) recording_.emplace(*options.recordPath, options.seed);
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
    if (trace_.wanted()) trace_.Add(TraceFrameLine(*gameWorld, frame));
    if (capture_) capture_->Frame(frame.frame, *errors_);
}

void SimOutputs::GameEnded(int game, std::uint32_t seed, const std::string& end, int frames) {
    trace_.Add(TraceEndLine(end, frames, seed));
    if (stats_) *statsOut_ << StatsGameLine(game, seed, end, frames, ProcessMemoryNow()) << '\n';
}

int SimOutputs::Finish(const RunTally& tally) {
    if (stats_) *statsOut_ << StatsRunLine(tally, ProcessMemoryNow()) << '\n';
    // Each in turn, whatever the others did: the summary says what was written.
    std::vector<std::string> wrote;
    bool ok = trace_.Finish(*out_, *errors_, wrote);
    if (capture_) ok = capture_->Finish(wrote) && ok;
    if (recording_) ok = recording_->Finish(*out_, *errors_, wrote) && ok;
    if (!quiet_) *errors_ << SummaryLine(tally, firstSeed_, wrote) << '\n';
    return ok ? 0 : 2;
}
