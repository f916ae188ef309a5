#pragma once

#include "NQFoundation/net/NQURL.h"

#include <optional>

// A host's converter of URLs of one custom scheme into real URLs.
class NQSchemeURLConverter {
public:
    virtual ~NQSchemeURLConverter() = default;
    // None: the URL stays as it is.
    virtual std::optional<NQURL> convertNQSchemeAbsoluteURL(const NQURL& url) = 0;
};
