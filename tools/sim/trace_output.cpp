/*
 * Makes the trace's lines and sends them to a stream, a digest or both. Open settles the
 * destination once, Add passes each line on, and Finish must come last, since it prints the digest
 * and checks for write errors.
 */
#include "sim/trace_output.h"

#include <iomanip>
#include <sstream>

#include "replay/input_script.h"
#include "replay/replay_file.h"
#include "replay/world_state.h"

std::string TraceFrameLine(const GameWorld& world, const FrameReport& frame) {
    return "{\"f\":" + std::to_string(frame.frame) + ",\"keys\":\"" + KeyLetters(frame.keys) +
           "\"," + WorldStateJson(world) + "}";
}

std::string TraceEndLine(const std::string& end, int frames, std::uint32_t seed) {
    return "{\"end\":\"" + end + "\",\"frames\":" + std::to_string(frames) +
           ",\"seed\":" + std::to_string(seed) + "}";
}
const char* TraceEndName(GameEnd end) {
    // The trace says "quit" where a replay says "closed".
    return end == GameEnd::Won || end == GameEnd::Lost ? ReplayEndName(end) : "quit";
}

std::optional<TraceOutput> TraceOutput::Open(const SimOptions& options, std::ostream& out,
                                             std::ostream& errors) {
    TraceOutput trace;
    trace.digest_ = options.digest;
    if (!options.tracePath) return trace;
    trace.path_ = *options.tracePath;
    if (trace.path_ == "-") {
        trace.stream_ = &out;
        return trace;
    }
    trace.file_ = std::make_unique<std::ofstream>(trace.path_, std::ios::binary | std::ios::trunc);
    if (!*trace.file_) {
        errors << "vantel-sim: cannot write the trace \"" << trace.path_ << "\"\n";
        return std::nullopt;
    }
    trace.stream_ = trace.file_.get();
    return trace;
}

void TraceOutput::Add(const std::string& line) {
    if (stream_ != nullptr) *stream_ << line << '\n';
    if (digest_) {
        // The newline is hashed too, so the digest is the same whether or not the trace is also
        // written.
        hash_.Add(line);
        hash_.Add('\n');
    }
}

bool TraceOutput::Finish(std::ostream& out, std::ostream& errors, std::vector<std::string>& wrote) {
    // This comes before the stream check, so the digest is printed even when writing the trace
    // failed.
    if (digest_) {
        // 16 lower-case hex digits.
        std::ostringstream hex;
        hex << std::hex << std::setw(16) << std::setfill('0') << hash_.value();
        out << "digest " << hex.str() << '\n';
    }
    if (stream_ == nullptr) return true;
    // Lines may still sit in the buffer, so a full disk can show only at this flush; an error from
    // an earlier Add stays set on the stream and fails here too.
    if (!stream_->flush()) {
        errors << "vantel-sim: writing the trace failed\n";
        return false;
    }
    wrote.push_back("the trace to " + OutputName(path_));
    return true;
}
