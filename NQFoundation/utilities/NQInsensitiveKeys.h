#pragma once

#include "NQFoundation/core/NQValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A reader's fixed set of ASCII keys, looked up in metadata dictionaries
// whose keys may come in any letter case. Each key answers what
// NQInsensitiveMetadata::metadataObject answers for it, but all of them come
// from one walk over the dictionary's members: a member's key is lower-cased
// once and compared only with the keys of its length, instead of every key
// being compared with every member. A reader of many keys of one object (most
// of them absent) builds the set once and asks it per object.
class NQInsensitiveKeys {
public:
    // At most this many keys in one set.
    static constexpr std::size_t capacity = 32;
    // Of at most this many bytes each.
    static constexpr std::size_t longestKey = 64;

    // The keys, in the order their values are answered; ASCII, distinct
    // without regard to case, and no more than the limits above (an exception
    // otherwise: the set is the reader's own constant).
    explicit NQInsensitiveKeys(std::span<const std::string_view> keys);
    template <std::size_t N>
    explicit NQInsensitiveKeys(const std::array<std::string_view, N>& keys)
        : NQInsensitiveKeys(std::span<const std::string_view>(keys)) {}

    std::size_t size() const { return _keys.size(); }

    // The members of one dictionary under the set's keys, by position.
    class Found {
    public:
        // The value under the key at `position`, or absent.
        const NQValue& operator[](std::size_t position) const {
            return _values[position] ? *_values[position] : NQValue::absent();
        }

    private:
        friend class NQInsensitiveKeys;
        std::array<const NQValue*, capacity> _values{};
    };

    // Every key's value in `metadata` (absent ones when it is not a dictionary).
    Found find(const NQValue& metadata) const;

private:
    static constexpr uint8_t none = 0xFF;
    static constexpr std::size_t wordsPerKey = longestKey / 8;
    using Words = std::array<uint64_t, wordsPerKey>;
    struct Key {
        std::string_view text;
        // As written and lower-cased, eight bytes a word, the last one padded with zeros.
        Words written;
        Words lowercased;
        // The next key of the same length, or none.
        uint8_t nextOfLength = none;
    };
    // The ASCII text into words as a key's, as written and lower-cased;
    // answers the number of words.
    static std::size_t words(std::string_view text, Words& written, Words& lowercased);
    std::vector<Key> _keys;
    // By length, the first key of that length, or none.
    std::array<uint8_t, longestKey + 1> _firstOfLength;
};
