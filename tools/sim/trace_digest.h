// FNV-1a, 64 bits, over the trace's bytes: a short fingerprint of a whole run for regression
// replays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Feed it every line of the trace with its newline.
class TraceDigest {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }
    // 16 lower-case hex digits.
    std::string Hex() const;

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};
