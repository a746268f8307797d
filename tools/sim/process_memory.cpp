/*
 * Reads this process's memory figures from the system, by whichever of three ways the platform
 * offers; a figure that cannot be had stays 0.
 */
#include "sim/process_memory.h"

#if defined(__linux__)
#include <fstream>
#include <sstream>
#include <string>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it builds on.
#include <psapi.h>
#endif

ProcessMemory ProcessMemoryNow() {
    ProcessMemory memory;
#if defined(__linux__)
    // The kernel's own figures; getrusage's maximum lags behind them.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A stream per line, so that a failed read does not carry over: where no number follows
        // the name, kib is 0 and the next line starts afresh.
        std::istringstream fields(line);
        std::string name;
        long kib = 0;
        fields >> name >> kib;
        if (name == "VmRSS:") memory.residentKib = kib;
        if (name == "VmHWM:") memory.peakKib = kib;
    }
#elif defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) == 0) memory.peakKib = usage.ru_maxrss;
#elif defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    // Windows counts in bytes: a working set of 2097152 gives 2048 KiB.
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0) {
        memory.residentKib = static_cast<long>(counters.WorkingSetSize / 1024);
        memory.peakKib = static_cast<long>(counters.PeakWorkingSetSize / 1024);
    }
#endif
    return memory;
}
