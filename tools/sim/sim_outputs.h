// What a vantel-sim run writes besides playing: the observer of its frames and the ends of
// its games.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "replay/replay_recorder.h"
#include "shell/run_game.h"
#include "sim/frame_capture.h"
#include "sim/key_recording.h"
#include "sim/run_tally.h"
#include "sim/sim_options.h"
#include "sim/trace_output.h"

// The trace and its digest, the captured frames, the recorded keys, the --stats figures and
// the closing summary, each as the options ask. `out` is standard output, `errors` standard
// error; both must outlive the outputs.
class SimOutputs {
public:
    // Opens the files the run writes as it goes; nothing, after a message, when one cannot be.
    static std::optional<SimOutputs> Open(const SimOptions& options, std::ostream& out,
                                          std::ostream& errors);

    // What a frame leaves, right after its drawing: its keys, its trace line, its picture.
    void Frame(const FrameReport& frame);
    // Game `game` ended so ("won", "lost", "quit" or "limit"), its world still as its last
    // frame left it: its trace end line and figures, its replay.
    void GameEnded(int game, std::uint32_t seed, const std::string& end, int frames);
    // Closes the run: its figures, the digest, the trace and the recording, the summary.
    // Returns the exit code: 2 when an output could not be written, else 0.
    int Finish(const RunTally& tally);

private:
    SimOutputs(const SimOptions& options, std::ostream& out, std::ostream& errors,
               TraceOutput trace);

    TraceOutput trace_;
    std::optional<FrameCapture> capture_;
    std::optional<KeyRecording> recording_;
    // --record FILE.vrp: the game as a replay, written whole when the run finishes.
    struct ReplayRecording {
        std::string path;
        ReplayRecorder recorder;
        std::optional<Replay> replay;
    };
    std::optional<ReplayRecording> replayRecording_;
    std::ostream* out_;
    std::ostream* errors_;
    std::ostream* statsOut_;  // out_, unless the trace or the recording takes it
    bool stats_;
    bool quiet_;
    std::uint32_t firstSeed_;
};
