/*
 * Stores the single default value of a standard field and its all-option flag, and archives both
 * after the base's fields. The default is written only when present, while the flag is written
 * every time.
 */
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldStandard.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

namespace {
constexpr std::string_view defaultValueKey = "defaultValue.nq";
constexpr std::string_view allOptionKey = "allOption.nq";
} // namespace

NQWorkWithFilterAdvancedFieldStandard::NQWorkWithFilterAdvancedFieldStandard(
    std::optional<std::string> name, std::optional<std::string> description, NQValue defaultValue,
    bool allOption)
    : NQWorkWithFilterAdvancedField(std::move(name), std::move(description)),
      _defaultValue(std::move(defaultValue)), _allOption(allOption) {}

void NQWorkWithFilterAdvancedFieldStandard::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithFilterAdvancedField::encodeWithCoder(coder);
    if (!_defaultValue.isAbsent()) {
        coder.encodeValue(_defaultValue, defaultValueKey);
    }
    coder.encodeBool(_allOption, allOptionKey);
}

bool NQWorkWithFilterAdvancedFieldStandard::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithFilterAdvancedField::initWithCoder(coder)) {
        return false;
    }
    _defaultValue = coder.decodeValue(defaultValueKey);
    // An archive without the flag gives true, matching the constructor's default; a false flag
    // survives because it is written even when false.
    _allOption = coder.decodeBool(allOptionKey).value_or(true);
    return true;
}
