#include "platform/data_path.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace platform {

// Where the data directory sits seen from the directory of the installed executable; the
// build sets it from the install layout.
#ifndef VANTEL_DATA_FROM_BIN
#define VANTEL_DATA_FROM_BIN "../share/vantel"
#endif

std::vector<std::filesystem::path> dataRoots() {
    std::vector<std::filesystem::path> roots{std::filesystem::path()};
    const std::filesystem::path exeDir = executableDir();
    if (!exeDir.empty()) {
        roots.push_back(exeDir);
        roots.push_back((exeDir / VANTEL_DATA_FROM_BIN).lexically_normal());
    }
    return roots;
}

std::string resolveDataPath(const std::string& path) {
    return resolveDataPath(path, dataRoots());
}

std::string resolveDataPath(const std::string& path,
                            const std::vector<std::filesystem::path>& roots) {
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return path;
    std::error_code error;
    for (const std::filesystem::path& root : roots) {
        const std::filesystem::path candidate = root / relative;
        if (std::filesystem::exists(candidate, error)) return candidate.string();
    }
    return path;
}

std::filesystem::path executableDir() {
#ifdef _WIN32
    // Wide characters: the folder may have a name outside the ANSI code page.
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0) return {};
        if (length < exe.size()) {
            exe.resize(length);
            return std::filesystem::path(exe).parent_path();
        }
        if (exe.size() >= 32768) return {};  // the longest path Windows has
        exe.resize(exe.size() * 2);
    }
#else
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return exe.parent_path();
#endif
}

std::filesystem::path installedDataRoot() {
    const std::filesystem::path exeDir = executableDir();
    if (exeDir.empty()) return {};
    return (exeDir / VANTEL_DATA_FROM_BIN).lexically_normal();
}

}  // namespace platform
