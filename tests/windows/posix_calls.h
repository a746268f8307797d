// The few POSIX calls the unit tests make, as Windows has them, for the Windows build of the
// suite (forced in before every test source). Windows has no users to switch between and no
// FIFOs in its file system: those calls fail, as they do on a POSIX system that cannot.
#pragma once

#ifdef _WIN32
#include <cerrno>
#include <cstdlib>

using uid_t = unsigned;

inline int setenv(const char* name, const char* value, int overwrite) {
    if (overwrite == 0 && std::getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

// Taken as an administrator that cannot become another user.
inline uid_t geteuid() {
    return 0;
}

inline int seteuid(uid_t) {
    errno = EPERM;
    return -1;
}

inline int mkfifo(const char*, int) {
    errno = ENOSYS;
    return -1;
}
#endif
