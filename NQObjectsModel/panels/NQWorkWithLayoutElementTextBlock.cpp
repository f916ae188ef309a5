#include "NQObjectsModel/panels/NQWorkWithLayoutElementTextBlock.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementLeafHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementTextBlock)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementTextBlock, "textblock")

namespace {
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view autoGrowKey = "autoGrow.nq";
constexpr std::string_view formatKey = "format.nq";
} // namespace

std::optional<NQError> NQWorkWithLayoutElementTextBlock::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    _caption = NQUtilities::nonEmptyStringFromObject(metadata["@caption"]);
    _autoGrow =
        NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAutoGrowFromMetadata(metadata, false);
    _format = NQWorkWithLayoutElementLeafHelper::textFormatFromMetadata(metadata);
    return std::nullopt;
}

std::optional<std::string> NQWorkWithLayoutElementTextBlock::translatedCaption() const {
    return _caption ? NQResources::translationFor(_caption) : std::nullopt;
}

std::string NQWorkWithLayoutElementTextBlock::description() const {
    return NQWorkWithLayoutElement::description() + "\n\tcaption: " + NQDescriptionText(_caption);
}

void NQWorkWithLayoutElementTextBlock::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeString(_caption, captionKey);
    coder.encodeBool(_autoGrow, autoGrowKey);
    coder.encodeInteger(static_cast<uint8_t>(_format), formatKey);
}

bool NQWorkWithLayoutElementTextBlock::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto format = NQDecodeOptionalUInt8(coder, formatKey);
    if (!caption || !format || *format > static_cast<uint8_t>(NQLayoutElementTextFormat::HTML)) {
        return false;
    }
    _caption = std::move(*caption);
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(false);
    _format = static_cast<NQLayoutElementTextFormat>(*format);
    return true;
}
