/*
 * Stores the two default bounds of a range field and archives them after the base's fields. A
 * bound that is absent is left out of the archive, so a missing key means no bound and not a
 * damaged archive.
 */
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldRange.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

namespace {
constexpr std::string_view defaultFromValueKey = "defaultFromValue.nq";
constexpr std::string_view defaultToValueKey = "defaultToValue.nq";
} // namespace

NQWorkWithFilterAdvancedFieldRange::NQWorkWithFilterAdvancedFieldRange(std::optional<std::string> name,
                                                                       std::optional<std::string> description,
                                                                       NQValue defaultFromValue,
                                                                       NQValue defaultToValue)
    : NQWorkWithFilterAdvancedField(std::move(name), std::move(description)),
      _defaultFromValue(std::move(defaultFromValue)), _defaultToValue(std::move(defaultToValue)) {}

void NQWorkWithFilterAdvancedFieldRange::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithFilterAdvancedField::encodeWithCoder(coder);
    // The bounds are tested separately, so a field with only a lower default writes one key and
    // not the other.
    if (!_defaultFromValue.isAbsent()) {
        coder.encodeValue(_defaultFromValue, defaultFromValueKey);
    }
    if (!_defaultToValue.isAbsent()) {
        coder.encodeValue(_defaultToValue, defaultToValueKey);
    }
}

bool NQWorkWithFilterAdvancedFieldRange::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithFilterAdvancedField::initWithCoder(coder)) {
        return false;
    }
    // Nothing is checked here, because either key may rightly be missing; only the base's fields
    // can make decoding fail.
    _defaultFromValue = coder.decodeValue(defaultFromValueKey);
    _defaultToValue = coder.decodeValue(defaultToValueKey);
    return true;
}
