#pragma once

#include "NQFoundation/core/NQValue.h"

#include <string_view>

// The host's rewriting of the custom properties of a user control in layout metadata.
class NQControlModelService {
public:
    virtual ~NQControlModelService() = default;

    // The custom properties to keep for a control of that type, given the
    // metadata's custom-properties dictionary (absent when there is none);
    // the caller stores what it answers, absent included.
    virtual NQValue transformControlType(std::string_view controlType,
                                         const NQValue& customPropertiesFromMetadata) = 0;
};
