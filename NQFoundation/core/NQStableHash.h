#pragma once

#include <cstdint>
#include <string_view>

// 64-bit FNV-1a: a hash fixed by its definition, so that a value written in
// one process (a folder name, an identifier) is the same in every other one,
// unlike std::hash.
class NQStableHash {
public:
    NQStableHash& add(std::string_view bytes) {
        for (char byte : bytes) {
            addByte(static_cast<uint8_t>(byte));
        }
        return *this;
    }
    NQStableHash& addByte(uint8_t byte) {
        _value ^= byte;
        _value *= prime;
        return *this;
    }
    uint64_t value() const { return _value; }

    // MurmurHash3's 64-bit finaliser: neighbouring numbers (addresses, small
    // counts) come out far apart, so that they spread over a table's slots.
    static constexpr uint64_t mixBits(uint64_t bits) {
        bits ^= bits >> 33;
        bits *= 0xFF51AFD7ED558CCDull;
        bits ^= bits >> 33;
        bits *= 0xC4CEB9FE1A85EC53ull;
        return bits ^ (bits >> 33);
    }

private:
    static constexpr uint64_t offsetBasis = 14695981039346656037ULL;
    static constexpr uint64_t prime = 1099511628211ULL;
    uint64_t _value = offsetBasis;
};
