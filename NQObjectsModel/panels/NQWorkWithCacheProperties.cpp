/*
 * Turns a data provider's metadata into a cache policy object and answers questions about a policy
 * that may be absent. A null pointer stands for the default policy, so the static getters accept
 * null and fall back on the same defaults that the virtual getters of the base use. Parsing
 * returns an object only where the metadata departs from those defaults.
 */
#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesCahceDisabled.h"
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesFrecuencyAfterElipsedTime.h"
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesFrecuencyEveryTime.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithCacheProperties)

uint64_t NQWorkWithCacheProperties::defaultFrequencyAfterElipsedTimeForFrequencyType(uint8_t frequencyType) {
    // Types 0 and 2 both give 0; only type 1 has a lapse.
    return frequencyType == 1 ? 5 : 0;
}

bool NQWorkWithCacheProperties::isCacheEnabledForProperties(
    const std::shared_ptr<const NQWorkWithCacheProperties>& properties) {
    return properties ? properties->cacheEnabled() : defaultCacheEnabled();
}

uint8_t NQWorkWithCacheProperties::frequencyTypeForProperties(
    const std::shared_ptr<const NQWorkWithCacheProperties>& properties) {
    return properties ? properties->frequencyType() : defaultFrequencyType();
}

uint64_t NQWorkWithCacheProperties::frequencyAfterElipsedTimeForProperties(
    const std::shared_ptr<const NQWorkWithCacheProperties>& properties) {
    return properties ? properties->frequencyAfterElipsedTime()
                      : defaultFrequencyAfterElipsedTimeForFrequencyType(defaultFrequencyType());
}

std::shared_ptr<NQWorkWithCacheProperties>
NQWorkWithCacheProperties::cachePropertiesFromMetadata(const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return nullptr;
    }
    // This test comes first, so a lapse given beside a false flag is ignored.
    if (!NQUtilities::boolFromValue(metadata["@CacheEnabled"], defaultCacheEnabled())) {
        return defaultCacheEnabled() ? std::make_shared<NQWorkWithCachePropertiesCahceDisabled>() : nullptr;
    }
    // A lapse that is missing or unreadable becomes 0, which means no lapse was asked for.
    const uint64_t lapse =
        NQUtilities::unsignedIntegerNumberFromValue(metadata["@CacheCheckForNewDataLapse"]).value_or(0);
    if (lapse != 0) {
        // Holds only if the default type is 1. With the present default of 0, a lapse of 5 still
        // gets its own object, as does 10.
        if (defaultFrequencyType() == 1 && lapse == defaultFrequencyAfterElipsedTimeForFrequencyType(1)) {
            return nullptr;
        }
        return std::make_shared<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>(lapse);
    }
    // With the default type 0, checking every time is already the default, so the result is null.
    return defaultFrequencyType() == 0 ? nullptr
                                       : std::make_shared<NQWorkWithCachePropertiesFrecuencyEveryTime>();
}

std::string NQWorkWithCacheProperties::description() const {
    // The getters are virtual, so a subclass prints its own values; to_string widens the uint8_t
    // and prints a digit, not a character.
    return NQObject::description() + ": \n\tcache enabled: " + std::to_string(cacheEnabled() ? 1 : 0) +
           "\n\tfrequency type: " + std::to_string(frequencyType()) +
           "\n\tafter elipsed time: " + std::to_string(frequencyAfterElipsedTime());
}

void NQWorkWithCacheProperties::encodeWithCoder(NQKeyedArchiver&) const {}

// Reads nothing and succeeds; subclasses with state call it before reading their own keys.
bool NQWorkWithCacheProperties::initWithCoder(NQKeyedUnarchiver&) {
    return true;
}
