// vantel-sim: the real frame loop, headless, with a seed, scripted or automatic keys, a trace
// and captured frames.
#pragma once

#include <istream>
#include <ostream>

#include "sim/sim_options.h"

// Runs the game as the options say; `in` and `out` stand for "-" in --input, --trace and
// --record. With --digest, prints "digest HEX" on `out`, with --stats the games' figures (on
// `errors` when the trace or the recording takes `out`), and unless quiet a closing summary on
// `errors`. Returns the process exit code: 0 when the game ran, 2 for a bad input script or an
// output that cannot be written (with a message on `errors`).
int RunSim(const SimOptions& options, std::istream& in, std::ostream& errors, std::ostream& out);
// The same with standard input as `in`.
int RunSim(const SimOptions& options, std::ostream& errors, std::ostream& out);
