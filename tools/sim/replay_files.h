// vantel-sim's replay files: reading one, and --verify's line for each.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "replay/replay_file.h"

// The replay in `path`; nothing, after "vantel-sim: PATH: why" on `errors`, when it cannot be
// read or is not one this vantel plays.
std::optional<Replay> ReplayOrSayWhy(const std::string& path, std::ostream& errors);

// Checks each replay headless and prints "PATH: verified: ...", "PATH: differs ..." or
// "PATH: why it was refused" on `out`. Returns 0 when all verify, else 2 when a file was
// refused, else 3.
int VerifyReplayFiles(const std::vector<std::string>& paths, std::ostream& out);
