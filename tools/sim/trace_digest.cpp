/*
 * Zero-pads the 64-bit hash, so 0x1f prints as 000000000000001f.
 */
#include "sim/trace_digest.h"

#include <iomanip>
#include <sstream>

std::string TraceDigest::Hex() const {
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << hash_;
    return hex.str();
}
