/*
 * Answers with constants, so it has no state to archive.
 */
#pragma once

#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"

// The provider's data is never cached.
class NQWorkWithCachePropertiesCahceDisabled : public NQWorkWithCacheProperties {
public:
    NQ_OBJECT_CLASS(NQWorkWithCachePropertiesCahceDisabled)

    bool cacheEnabled() const override { return false; }
    uint8_t frequencyType() const override { return 1; }
    // Without this override the base would answer 5, its default for type 1.
    uint64_t frequencyAfterElipsedTime() const override { return 0; }
};
