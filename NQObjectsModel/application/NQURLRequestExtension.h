#pragma once

#include "NQFoundation/core/NQValue.h"

class NQURLRequest;

// A host's addition to every standard request: it may set or replace any
// field once the library's own fields are set.
class NQURLRequestExtension {
public:
    virtual ~NQURLRequestExtension() = default;
    // The options the request was built with (absent: none).
    virtual void updateURLRequest(NQURLRequest& request, const NQValue& options) = 0;
};
