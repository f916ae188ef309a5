#include "NQObjectsModel/styles/NQTranslationTransform.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <string>

NQ_REGISTER_CODING_CLASS(NQTranslationTransform)

namespace {

constexpr std::string_view typeKey = "tType.nq";
constexpr std::string_view translationTypeMetadataKey = "nqtransform_translation_type";

} // namespace

std::optional<NQTranslationType> NQTranslationTypeFromRawValue(uint8_t rawValue) {
    switch (rawValue) {
    case static_cast<uint8_t>(NQTranslationType::translateTo):
        return NQTranslationType::translateTo;
    case static_cast<uint8_t>(NQTranslationType::translateBy):
        return NQTranslationType::translateBy;
    default:
        return std::nullopt;
    }
}

NQTranslationTransform::NQTranslationTransform(std::string_view type, const NQValue& properties)
    : NQBasicTransform(type, properties) {
    if (relativeTo() == NQTransformRelativeTo::Current) {
        _type = NQTranslationType::translateBy;
        return;
    }
    if (NQUtilities::nonEmptyStringFromObject(properties[translationTypeMetadataKey]) == "translate_by") {
        _type = NQTranslationType::translateBy;
    }
}

std::string NQTranslationTransform::description() const {
    return NQBasicTransform::description() +
           "\n\ttype: " + (_type == NQTranslationType::translateBy ? "translate_by" : "translate_to");
}

void NQTranslationTransform::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQBasicTransform::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<int64_t>(_type), typeKey);
}

bool NQTranslationTransform::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQBasicTransform::initWithCoder(coder)) {
        return false;
    }
    int64_t stored = 0;
    if (coder.containsValueForKey(typeKey)) {
        auto code = coder.decodeInt64(typeKey);
        if (!code) {
            return false;
        }
        stored = *code;
    }
    if (stored < 0 || stored > UINT8_MAX) {
        return false;
    }
    auto type = NQTranslationTypeFromRawValue(static_cast<uint8_t>(stored));
    if (!type) {
        return false;
    }
    _type = *type;
    return true;
}
