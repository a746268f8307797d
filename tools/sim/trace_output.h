// --trace and --digest: where the lines of a vantel-sim run's trace go.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/sim_options.h"
#include "sim/trace_digest.h"

// Writes each line of the trace to its file or standard output, and adds it to the digest,
// as the options ask; with neither, the lines are not worth making.
class TraceOutput {
public:
    // Opens the trace's file (`out` stands for "-"); nothing, after a message, when it cannot
    // be written.
    static std::optional<TraceOutput> Open(const SimOptions& options, std::ostream& out,
                                           std::ostream& errors);

    // Whether a line goes anywhere.
    bool wanted() const { return stream_ != nullptr || digest_; }
    // One line, without its newline.
    void Add(const std::string& line);
    // Prints "digest HEX" on `out` if asked, and makes sure the whole trace was written: adds
    // "the trace to ..." to `wrote`, or says it failed on `errors` and returns false.
    bool Finish(std::ostream& out, std::ostream& errors, std::vector<std::string>& wrote);

private:
    TraceOutput() = default;

    std::unique_ptr<std::ofstream> file_;  // behind a pointer, so that stream_ survives a move
    std::ostream* stream_ = nullptr;       // the file, standard output or nothing
    std::string path_;
    bool digest_ = false;
    TraceDigest hash_;
};
