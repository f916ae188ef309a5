#pragma once

#include "NQFoundation/core/NQValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Lookups in metadata dictionaries whose keys may come in any letter case.
class NQInsensitiveMetadata {
public:
    NQInsensitiveMetadata() = delete;

    // The value under the key written exactly so; else the value under the
    // first key, in document order, that equals it without regard to case
    // (full Unicode case folding); else absent. Absent also when the metadata
    // is not a dictionary.
    static NQValue metadataObject(std::string_view key, const NQValue& metadata);
    // The selector's spelling, metadataObjectForKey:fromMetadata:.
    static NQValue metadataObjectForKey(std::string_view key, const NQValue& metadata) {
        return metadataObject(key, metadata);
    }

    // The value metadataObject answers for each of the keys, found in one
    // walk over the dictionary's members: what a reader of many keys of one
    // object asks.
    template <std::size_t N>
    static std::array<NQValue, N> metadataObjects(const std::array<std::string_view, N>& keys,
                                                  const NQValue& metadata) {
        std::array<Search, N> searches;
        findMembers(keys, metadata, searches);
        std::array<NQValue, N> values;
        for (std::size_t i = 0; i < N; ++i) {
            if (searches[i].found) {
                values[i] = *searches[i].found;
            }
        }
        return values;
    }

private:
    // Where the search for one key stands.
    struct Search {
        const NQValue* found = nullptr;
        bool exact = false;
        bool asciiKey = false;
        // For an ASCII key, the hash of its lower-cased letters.
        uint32_t foldedHash = 0;
    };
    static void findMembers(std::span<const std::string_view> keys, const NQValue& metadata,
                            std::span<Search> searches);
};
