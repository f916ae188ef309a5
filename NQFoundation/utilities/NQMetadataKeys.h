#pragma once

#include "NQFoundation/core/NQValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A reader's fixed set of ASCII keys, all looked up in one walk over a
// metadata dictionary's members: a member's key is read once, eight bytes at
// a time, and compared only with the keys of its length, instead of each key
// being searched for among the members. A reader of many keys of one object
// (most of them absent) builds the set once and asks it per object.
class NQMetadataKeys {
public:
    // At most this many keys in one set.
    static constexpr std::size_t capacity = 128;
    // Of at most this many bytes each.
    static constexpr std::size_t longestKey = 64;

    // The keys, in the order their values are answered; ASCII, distinct, and
    // no more than the limits above (an exception otherwise: the set is the
    // reader's own constant).
    explicit NQMetadataKeys(std::span<const std::string_view> keys);
    template <std::size_t N>
    explicit NQMetadataKeys(const std::array<std::string_view, N>& keys)
        : NQMetadataKeys(std::span<const std::string_view>(keys)) {}

    std::size_t size() const { return _keys.size(); }

    // Fills `values`, one per key in order: the member under the key written
    // exactly so, or null (all null when `metadata` is not a dictionary).
    void findExactly(const NQValue& metadata, std::span<const NQValue*> values) const;
    // Fills `values` as findExactly, with what
    // NQInsensitiveMetadata::metadataObject answers for each key: the exact
    // member, else the first member equal to the key ignoring case.
    void findIgnoringCase(const NQValue& metadata, std::span<const NQValue*> values) const;

    // What a search filled in for a key: its member, or absent.
    static const NQValue& valueOf(const NQValue* found) {
        static const NQValue& absent = NQValue::absent();
        return found ? *found : absent;
    }

private:
    static constexpr uint8_t none = 0xFF;
    static constexpr std::size_t wordsPerKey = longestKey / 8;
    using Words = std::array<uint64_t, wordsPerKey>;
    struct Key {
        std::string_view text;
        // Its first eight bytes as written, and all of them lower-cased, eight
        // bytes a word, the last one padded with zeros.
        uint64_t first;
        Words lowercased;
        // The next key of the same length, or none.
        uint8_t nextOfLength = none;
    };
    // The first key of the member's length, or none when no key can be the member's.
    uint8_t firstCandidate(std::string_view member) const {
        return member.size() > longestKey ? none : _firstOfLength[member.size()];
    }

    std::vector<Key> _keys;
    // By length, the first key of that length, or none.
    std::array<uint8_t, longestKey + 1> _firstOfLength;
};
