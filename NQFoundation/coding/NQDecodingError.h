#pragma once

#include "NQFoundation/core/NQError.h"

#include <cstdint>
#include <string_view>

// Errors of the keyed decoding of records (a dictionary read from JSON or a
// property list into a typed value). The developer description is the
// decoder's debug description.
extern const std::string NQDecodingErrorDomain;

enum class NQDecodingErrorCode : int64_t {
    KeyNotFound = 1,
    TypeMismatch = 2,
    DataCorrupted = 3,
};

class NQDecodingError {
public:
    NQDecodingError() = delete;

    static NQError keyNotFound(std::string_view key);
    // `expected` names the type the key should hold ("String", "Int64").
    static NQError typeMismatch(std::string_view key, std::string_view expected);
    static NQError dataCorrupted(std::string_view debugDescription);
    // The container itself is no dictionary.
    static NQError notAKeyedContainer();

    static bool isDecodingError(const NQError& error, NQDecodingErrorCode code) {
        return error.domain() == NQDecodingErrorDomain && error.code() == static_cast<int64_t>(code);
    }
};
