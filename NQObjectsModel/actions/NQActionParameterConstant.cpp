/*
 * Holds a typed literal and serves as the field information by which that literal is converted to
 * the host's form. The conversion runs at most once to completion, on the first request for the
 * value, and the archive stores its result rather than the original. Translation comes after it
 * and is looked up on each request.
 */
#include "NQObjectsModel/actions/NQActionParameterConstant.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQActionParameterConstant)

namespace {

constexpr std::string_view valueKey = "constVal.nq";
constexpr std::string_view dataTypeKey = "dataType.nq";
constexpr std::string_view translatableKey = "trans.nq";

constexpr uint64_t numericLength = 18;
constexpr uint64_t guidLength = 36;

} // namespace

// The translatable flag is worked out from the member, because the value argument has already been
// moved from by then. This relies on _constantValue being declared before _translatable.
NQActionParameterConstant::NQActionParameterConstant(std::optional<std::string> calledTargetParameterName,
                                                     NQValue value, NQDataType dataType, bool translatable)
    : NQActionParameter(std::move(calledTargetParameterName)), _constantValue{std::move(value), false},
      _dataType(dataType), _translatable(translatable && _constantValue.value.isString()) {}

NQValue NQActionParameterConstant::constantCoreDataFieldValue() const {
    // The method is const and may be called from several threads, so call_once guards the mutable
    // cache. If the conversion throws, the flag stays unset and the next call tries again.
    std::call_once(_coreDataFieldValueComputed, [this] {
        if (_constantValue.coreDataConverted || _constantValue.value.isAbsent()) {
            _constantCoreDataFieldValue = _constantValue.value;
            return;
        }
        // The constant passes itself as the type to convert to. The conversion must not ask it for
        // constantCoreDataFieldValue, which would enter the same call_once again.
        _constantCoreDataFieldValue =
            NQEntityHelper::coreDataFieldValueForFieldInfo(actionParameterFieldInfo(), _constantValue.value);
    });
    return _constantCoreDataFieldValue;
}

std::shared_ptr<NQEntityDataFieldInfo> NQActionParameterConstant::actionParameterFieldInfo() const {
    return std::const_pointer_cast<NQEntityDataFieldInfo>(sharedAs<const NQEntityDataFieldInfo>());
}

NQValue NQActionParameterConstant::actionParameterConstantValue() const {
    NQValue value = constantCoreDataFieldValue();
    if (!_translatable || !value.isString()) {
        return value;
    }
    const std::string text(value.stringView());
    // A text without a translation is answered unchanged. The result is not cached, so the cached
    // value remains the untranslated one that encodeWithCoder writes.
    return NQValue::string(NQResources::translationFor(text).value_or(text));
}

uint64_t NQActionParameterConstant::entityDataFieldInfoLength() const {
    switch (_dataType) {
    case NQDataType::Numeric:
        return numericLength;
    case NQDataType::GUID:
        return guidLength;
    default:
        return 0;
    }
}

NQDataDateFormat NQActionParameterConstant::entityDataFieldInfoDateFormat() const {
    return isDateType() ? NQDataDateFormat::TwoDigitYear : NQDataDateFormat::None;
}

NQDataTimeFormat NQActionParameterConstant::entityDataFieldInfoTimeFormat() const {
    return isDateType() ? NQDataTimeFormat::HoursMinutes : NQDataTimeFormat::None;
}

std::string NQActionParameterConstant::description() const {
    return _constantValue.value.description();
}

void NQActionParameterConstant::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionParameter::encodeWithCoder(coder);
    // Writing may trigger the conversion. The converted value must be the one stored, since
    // initWithCoder marks what it reads as converted and it is not converted again.
    coder.encodeValue(constantCoreDataFieldValue(), valueKey);
    coder.encodeInteger(static_cast<uint8_t>(_dataType), dataTypeKey);
    coder.encodeBool(_translatable, translatableKey);
}

bool NQActionParameterConstant::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionParameter::initWithCoder(coder)) {
        return false;
    }
    auto dataType = NQDecodeOptionalUInt8(coder, dataTypeKey);
    if (!dataType) {
        return false;
    }
    // Decoding has to come before the first use of the value: the once flag cannot be reset, so a
    // result cached earlier would hide the decoded one.
    _constantValue = {coder.decodeValue(valueKey), true};
    _dataType = static_cast<NQDataType>(*dataType);
    // The string test is repeated on the converted value, so a string that the conversion turned
    // into another type reads back as not translatable.
    _translatable = coder.decodeBool(translatableKey).value_or(false) && _constantValue.value.isString();
    return true;
}
