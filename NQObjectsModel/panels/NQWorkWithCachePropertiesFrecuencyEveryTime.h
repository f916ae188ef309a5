/*
 * Answers with constants instead of the base's defaults, so the policy stays the same if those
 * defaults change.
 */
#pragma once

#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"

// Cached, and tested for new data every time.
class NQWorkWithCachePropertiesFrecuencyEveryTime : public NQWorkWithCacheProperties {
public:
    NQ_OBJECT_CLASS(NQWorkWithCachePropertiesFrecuencyEveryTime)

    bool cacheEnabled() const override { return true; }
    uint8_t frequencyType() const override { return 0; }
    uint64_t frequencyAfterElipsedTime() const override { return 0; }
};
