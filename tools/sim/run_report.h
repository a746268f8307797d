// The lines in which vantel-sim reports on a run: the figures of --stats and the closing
// summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/process_memory.h"
#include "sim/run_tally.h"

// "game I seed S end END frames N rss_kib R peak_rss_kib P".
std::string StatsGameLine(int game, std::uint32_t seed, const std::string& end, int frames,
                          const ProcessMemory& memory);
// "run games G won W lost L quit Q limit M frames N rss_kib R peak_rss_kib P".
std::string StatsRunLine(const RunTally& tally, const ProcessMemory& memory);

// "vantel-sim: " and how the games ended, their frames and seeds, then what the run wrote
// ("the trace to t.jsonl", ...), for example "vantel-sim: won after 3511 frames, seed 1".
std::string SummaryLine(const RunTally& tally, std::uint32_t firstSeed,
                        const std::vector<std::string>& wrote);
