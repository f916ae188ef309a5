/*
 * Holds the one cache policy that carries a value, the lapse, and moves it through keyed archives.
 * The other policies answer with constants and need no coding of their own.
 */
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesFrecuencyAfterElipsedTime.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithCachePropertiesFrecuencyAfterElipsedTime)

namespace {
// The spelling is part of the archive format: under another key, existing archives would read as a
// lapse of 0.
constexpr std::string_view afterElipsedTimeKey = "frecuencyAfterElipsedTime.nq";
} // namespace

NQWorkWithCachePropertiesFrecuencyAfterElipsedTime::NQWorkWithCachePropertiesFrecuencyAfterElipsedTime()
    : NQWorkWithCachePropertiesFrecuencyAfterElipsedTime(
          defaultFrequencyAfterElipsedTimeForFrequencyType(1)) {}

NQWorkWithCachePropertiesFrecuencyAfterElipsedTime::NQWorkWithCachePropertiesFrecuencyAfterElipsedTime(
    uint64_t afterElipsedTime)
    : _frequencyAfterElipsedTime(afterElipsedTime) {}

void NQWorkWithCachePropertiesFrecuencyAfterElipsedTime::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithCacheProperties::encodeWithCoder(coder);
    coder.encodeUnsignedInteger(_frequencyAfterElipsedTime, afterElipsedTimeKey);
}

bool NQWorkWithCachePropertiesFrecuencyAfterElipsedTime::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithCacheProperties::initWithCoder(coder)) {
        return false;
    }
    // An absent key gives 0, not 5. The assignment is needed because the default constructor has
    // already set 5.
    if (!coder.containsValueForKey(afterElipsedTimeKey)) {
        _frequencyAfterElipsedTime = 0;
        return true;
    }
    std::optional<uint64_t> lapse = coder.decodeUInt64(afterElipsedTimeKey);
    // A key that is present but does not decode as unsigned fails the whole object and leaves the
    // lapse unchanged.
    if (!lapse) {
        return false;
    }
    _frequencyAfterElipsedTime = *lapse;
    return true;
}
