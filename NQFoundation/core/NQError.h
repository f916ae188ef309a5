#pragma once

#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

extern const std::string NQModelErrorDomain;

// User-info keys of an error.
extern const std::string NQLocalizedDescriptionKey;
extern const std::string NQDeveloperDescriptionKey;

// An error: domain, code and user information (a dictionary value), with an
// optional underlying error. Cheap to copy.
class NQError {
public:
    NQError(std::string domain, int64_t code, NQValue userInfo = {},
            std::shared_ptr<const NQError> underlyingError = nullptr);

    // An error whose user information holds the developer description (and the
    // same text as localized description, so that it reads well wherever shown).
    static NQError errorWithDomain(std::string domain, int64_t code, std::string_view developerDescription);
    // An error whose user information holds only the localized (user-facing) description.
    static NQError errorWithDomainCodeLocalizedDescription(std::string domain, int64_t code,
                                                           std::string_view localizedDescription);
    // The model error: NQModelErrorDomain, code 0, with the developer description.
    static NQError defaultNQErrorWithDeveloperDescription(std::string_view developerDescription);

    const std::string& domain() const { return _domain; }
    int64_t code() const { return _code; }
    const NQValue& userInfo() const { return _userInfo; }
    const std::shared_ptr<const NQError>& underlyingError() const { return _underlyingError; }

    std::optional<std::string> developerDescription() const;
    std::optional<std::string> localizedDescriptionInUserInfo() const;
    bool hasUserInfoLocalizedDescription() const { return localizedDescriptionInUserInfo().has_value(); }
    // The localized description, else the developer description, else a generic text naming domain and code.
    std::string localizedDescription() const;
    bool isModelError() const { return _domain == NQModelErrorDomain && _code == 0; }

    std::string description() const;

private:
    std::string _domain;
    int64_t _code;
    NQValue _userInfo;
    std::shared_ptr<const NQError> _underlyingError;
};
