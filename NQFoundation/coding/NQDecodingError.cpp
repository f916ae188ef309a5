/*
 * Builds the errors of keyed decoding, each as a code in one domain plus a text naming the key or
 * the problem. All factories go through decodingError, which widens the code to the integer that
 * isDecodingError later compares.
 */
#include "NQFoundation/coding/NQDecodingError.h"

#include <string>

const std::string NQDecodingErrorDomain = "NQDecodingErrorDomain";

namespace {
NQError decodingError(NQDecodingErrorCode code, std::string_view debugDescription) {
    return NQError::errorWithDomain(NQDecodingErrorDomain, static_cast<int64_t>(code), debugDescription);
}
} // namespace

NQError NQDecodingError::keyNotFound(std::string_view key) {
    return decodingError(NQDecodingErrorCode::KeyNotFound, "No value associated with key \"" + std::string(key) + "\".");
}

NQError NQDecodingError::typeMismatch(std::string_view key, std::string_view expected) {
    return decodingError(NQDecodingErrorCode::TypeMismatch, "Expected to decode " + std::string(expected) +
                                                                " under key \"" + std::string(key) +
                                                                "\" but found another kind of value instead.");
}

NQError NQDecodingError::dataCorrupted(std::string_view debugDescription) {
    return decodingError(NQDecodingErrorCode::DataCorrupted, debugDescription);
}

// Shares its code with typeMismatch, so isDecodingError can't tell the two apart; only the text
// differs, as there is no key to name.
NQError NQDecodingError::notAKeyedContainer() {
    return decodingError(NQDecodingErrorCode::TypeMismatch,
                         "Expected to decode a keyed container but found another kind of value instead.");
}
