/*
 * Extends the base look with a caption, two images and an image position, read from metadata or
 * from an archive. The metadata reader starts from a default descriptor and replaces its values
 * one by one, so absent keys leave the defaults. Encoding and decoding run the base class first on
 * the same coder, so the key names of the two classes must stay distinct.
 */
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQActionUIDescriptor)

namespace {
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view imageKey = "image.nq";
constexpr std::string_view disabledImageKey = "disabledImage.nq";
constexpr std::string_view imagePositionKey = "imagePosition.nq";
} // namespace

std::optional<std::string> NQActionUIDescriptor::actionUICaption() const {
    // Translated on each call; the stored caption remains the untranslated text, and that is what
    // gets archived.
    const std::optional<std::string>& text = caption();
    return text ? NQResources::translationFor(text) : std::nullopt;
}

bool NQActionUIDescriptor::hasAllPropertiesValuesDefault() const {
    // A property added to this class needs a test here too, or a reader that relies on the answer
    // could leave out a descriptor that holds a value.
    return NQActionUIBaseDescriptor::hasAllPropertiesValuesDefault() && !caption() && !imageName() &&
           !disabledImageName() && imagePosition() == NQActionUIImagePosition::BeforeText;
}

NQResult<std::shared_ptr<NQActionUIDescriptor>>
NQActionUIDescriptor::actionUIDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata) {
    // Missing metadata is no error: the lookups below then find nothing, and the result is a
    // descriptor with default values.
    if (metadata && !metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected metadata for an UI action descriptor to be a JSON object."));
    }
    auto descriptor = std::make_shared<NQActionUIDescriptor>();
    descriptor->setCaption(NQUtilities::nonEmptyStringFromObject(metadata["@caption"]));
    descriptor->setThemeClass(NQUtilities::nonEmptyStringFromObject(metadata["@class"]));
    // The fallback is the new descriptor's own value, so the defaults are set in one place, the
    // member initialisers. Without "@visible" the control stays visible.
    descriptor->setVisible(NQUtilities::boolFromValue(metadata["@visible"], descriptor->visible()));
    descriptor->setEnabled(NQUtilities::boolFromValue(metadata["@enabled"], descriptor->enabled()));
    descriptor->setImageName(NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, metadata["@image"]));
    descriptor->setDisabledImageName(
        NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, metadata["@disabledImage"]));
    descriptor->setImagePosition(NQActionUIImagePositionFromString(
        NQUtilities::nonEmptyStringFromObject(metadata["@imagePosition"]), descriptor->imagePosition()));
    return descriptor;
}

void NQActionUIDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionUIBaseDescriptor::encodeWithCoder(coder);
    coder.encodeString(_caption, captionKey);
    coder.encodeString(_imageName, imageKey);
    coder.encodeString(_disabledImageName, disabledImageKey);
    coder.encodeInteger(static_cast<uint8_t>(_imagePosition), imagePositionKey);
}

bool NQActionUIDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionUIBaseDescriptor::initWithCoder(coder)) {
        return false;
    }
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto imageName = NQDecodeNullableString(coder, imageKey);
    auto disabledImageName = NQDecodeNullableString(coder, disabledImageKey);
    auto imagePosition = NQDecodeOptionalUInt8(coder, imagePositionKey);
    // All four are checked before the first is stored, so a failure leaves this class's fields
    // unchanged, though the base's have already been replaced. A caption archived as none passes,
    // because only the outer optional is tested.
    if (!caption || !imageName || !disabledImageName || !imagePosition) {
        return false;
    }
    _caption = std::move(*caption);
    _imageName = std::move(*imageName);
    _disabledImageName = std::move(*disabledImageName);
    _imagePosition = static_cast<NQActionUIImagePosition>(*imagePosition);
    return true;
}
