// FNV-1a, 64 bits: the same bits on every platform, for the replay's state hash and the
// trace's digest.
#pragma once

#include <cstdint>
#include <string_view>

class Fnv1a {
public:
    void Add(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull;
    }
    void Add(std::string_view bytes) {
        for (const char c : bytes) Add(static_cast<unsigned char>(c));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};
