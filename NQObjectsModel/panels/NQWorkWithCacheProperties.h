#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <cstdint>
#include <memory>

class NQValue;

// The cache policy of a data provider: whether its data may be cached, and
// when the cache is tested for new data (0 every time, 1 after a lapse in
// the unit of the metadata). This class is the default policy; each
// subclass is one other policy. A provider without a policy has the defaults.
class NQWorkWithCacheProperties : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithCacheProperties)

    NQWorkWithCacheProperties() = default;

    virtual bool cacheEnabled() const { return defaultCacheEnabled(); }
    virtual uint8_t frequencyType() const { return defaultFrequencyType(); }
    virtual uint64_t frequencyAfterElipsedTime() const {
        return defaultFrequencyAfterElipsedTimeForFrequencyType(frequencyType());
    }

    static bool defaultCacheEnabled() { return true; }
    static uint8_t defaultFrequencyType() { return 0; }
    // 5 for type 1, 0 for every other type.
    static uint64_t defaultFrequencyAfterElipsedTimeForFrequencyType(uint8_t frequencyType);

    // The policy's values; the defaults for none.
    static bool
    isCacheEnabledForProperties(const std::shared_ptr<const NQWorkWithCacheProperties>& properties);
    static uint8_t
    frequencyTypeForProperties(const std::shared_ptr<const NQWorkWithCacheProperties>& properties);
    static uint64_t frequencyAfterElipsedTimeForProperties(
        const std::shared_ptr<const NQWorkWithCacheProperties>& properties);

    // The policy of a data provider's metadata: "@CacheEnabled" false gives
    // the disabled policy, a positive "@CacheCheckForNewDataLapse" the
    // after-lapse policy; none (the defaults) for anything that equals the
    // defaults, and for metadata that is no dictionary. Never fails.
    static std::shared_ptr<NQWorkWithCacheProperties> cachePropertiesFromMetadata(const NQValue& metadata);

    std::string description() const override;

    // Nothing of its own.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;
};
