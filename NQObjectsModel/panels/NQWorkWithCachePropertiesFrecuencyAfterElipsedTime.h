#pragma once

#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"

#include <cstdint>

// Cached, and tested for new data once the lapse has gone by.
class NQWorkWithCachePropertiesFrecuencyAfterElipsedTime : public NQWorkWithCacheProperties {
public:
    NQ_OBJECT_CLASS(NQWorkWithCachePropertiesFrecuencyAfterElipsedTime)

    // The default lapse of the after-lapse frequency type (5).
    NQWorkWithCachePropertiesFrecuencyAfterElipsedTime();
    explicit NQWorkWithCachePropertiesFrecuencyAfterElipsedTime(uint64_t afterElipsedTime);

    bool cacheEnabled() const override { return true; }
    uint8_t frequencyType() const override { return 1; }
    uint64_t frequencyAfterElipsedTime() const override { return _frequencyAfterElipsedTime; }

    // "frecuencyAfterElipsedTime.nq", the full unsigned value; absent gives 0.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint64_t _frequencyAfterElipsedTime;
};
