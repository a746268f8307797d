#include "platform/console.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#endif

namespace platform {

void useStartingConsole() {
#ifdef _WIN32
    // A stream redirected to a file or a pipe already has its handle; keep it there.
    auto missing = [](DWORD stream) {
        const HANDLE handle = GetStdHandle(stream);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    const bool outMissing = missing(STD_OUTPUT_HANDLE);
    const bool errorMissing = missing(STD_ERROR_HANDLE);
    if (!outMissing && !errorMissing) return;
    // Started from Explorer there is no console to join, and the game stays silent.
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
    // Should a stream fail to open there, it stays unconnected, as it was.
    if (outMissing) static_cast<void>(std::freopen("CONOUT$", "w", stdout));
    if (errorMissing) static_cast<void>(std::freopen("CONOUT$", "w", stderr));
#endif
}

}  // namespace platform
