// The process's own memory, as the system counts it, for --stats.
#pragma once

// In KiB: resident now and the most it has ever been (0 where the system does not say).
struct ProcessMemory {
    long residentKib = 0;
    long peakKib = 0;
};

ProcessMemory ProcessMemoryNow();
