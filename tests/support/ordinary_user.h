// Runs a piece of a test with the file permissions of an ordinary user. Root reads and writes
// whatever the mode bits say, so a test of a file without permission would prove nothing when
// the suite runs as root (as in CI); there it takes on the user "nobody" for the duration.
#pragma once

#include <unistd.h>

#include <functional>

namespace testing_support {

// The uid of "nobody" on Debian and most Linux systems.
inline constexpr uid_t kNobody = 65534;

// Calls `body` as an ordinary user. False (and `body` not called) when root cannot take on
// another user here, which the caller should report as a skip.
inline bool AsOrdinaryUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return true;
    }
    if (::seteuid(kNobody) != 0) return false;
    body();
    // The saved set-user-ID is still root, so this cannot fail.
    return ::seteuid(0) == 0;
}

}  // namespace testing_support
