#pragma once

#include "NQFoundation/core/NQValue.h"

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
};
