/*
 * Implements an error value whose texts live in the user information dictionary under fixed keys.
 * The factories decide which keys are filled, and the accessors read them back, treating a missing
 * or non-text value as none. The descriptions build on those accessors.
 */
#include "NQFoundation/core/NQError.h"

const std::string NQModelErrorDomain = "NQModelErrorDomain";
const std::string NQLocalizedDescriptionKey = "NSLocalizedDescription";
const std::string NQDeveloperDescriptionKey = "NQDeveloperDescription";

NQError::NQError(std::string domain, int64_t code, NQValue userInfo,
                 std::shared_ptr<const NQError> underlyingError)
    : _domain(std::move(domain)), _code(code), _userInfo(std::move(userInfo)),
      _underlyingError(std::move(underlyingError)) {}

NQError NQError::errorWithDomain(std::string domain, int64_t code, std::string_view developerDescription) {
    NQValueDictionaryBuilder info;
    info.set(NQDeveloperDescriptionKey, NQValue::string(developerDescription));
    // With both keys set, hasUserInfoLocalizedDescription() is true for these errors too, although
    // the text was written for developers.
    info.set(NQLocalizedDescriptionKey, NQValue::string(developerDescription));
    return NQError(std::move(domain), code, info.build());
}

NQError NQError::errorWithDomainCodeLocalizedDescription(std::string domain, int64_t code,
                                                         std::string_view localizedDescription) {
    // The developer key is left out, so developerDescription() gives none for such an error.
    NQValueDictionaryBuilder info;
    info.set(NQLocalizedDescriptionKey, NQValue::string(localizedDescription));
    return NQError(std::move(domain), code, info.build());
}

NQError NQError::defaultNQErrorWithDeveloperDescription(std::string_view developerDescription) {
    // Code 0 together with this domain is what isModelError() tests for; changing either here
    // breaks that check.
    return errorWithDomain(NQModelErrorDomain, 0, developerDescription);
}

std::optional<std::string> NQError::developerDescription() const {
    if (auto text = _userInfo[NQDeveloperDescriptionKey].asString()) {
        return std::string(*text);
    }
    return std::nullopt;
}

std::optional<std::string> NQError::localizedDescriptionInUserInfo() const {
    if (auto text = _userInfo[NQLocalizedDescriptionKey].asString()) {
        return std::string(*text);
    }
    return std::nullopt;
}

std::string NQError::localizedDescription() const {
    if (auto text = localizedDescriptionInUserInfo()) {
        return *text;
    }
    if (auto text = developerDescription()) {
        return *text;
    }
    // Reached only when neither key holds text: domain "D" and code 7 end in "(D error 7.)".
    return "The operation couldn't be completed. (" + _domain + " error " + std::to_string(_code) + ".)";
}

std::string NQError::description() const {
    std::string text =
        "Error Domain=" + _domain + " Code=" + std::to_string(_code) + " \"" + localizedDescription() + "\"";
    // Each underlying error describes its own in turn, so a chain appears as nested parentheses,
    // outermost error first.
    if (_underlyingError) {
        text += " (underlying: " + _underlyingError->description() + ")";
    }
    return text;
}
