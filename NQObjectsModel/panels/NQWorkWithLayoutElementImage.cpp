/*
 * Reads an image element from metadata or an archive and stores the name of the image object it
 * refers to, with its auto-grow flag. The name is mandatory on both routes: metadata without a
 * usable reference gives a located error, and an archive without the name is refused. In each case
 * the base is filled first.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementImage.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementImage)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementImage, "image")

namespace {
constexpr std::string_view imageKey = "image.nq";
constexpr std::string_view autoGrowKey = "autoGrow.nq";
} // namespace

std::optional<NQError> NQWorkWithLayoutElementImage::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    // The reference is parsed for the image object type, so what is kept is the parsed name rather
    // than the raw attribute.
    std::optional<std::string> image =
        NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, metadata["@image"]);
    if (!image) {
        // The error carries the control name, when there is one, and the current reading position.
        return reading.located(
            NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
                invalidImageReferenceMessage, controlName()));
    }
    _image = std::move(*image);
    // Images do not grow unless told to, unlike groups, whose default is true.
    _autoGrow =
        NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAutoGrowFromMetadata(metadata, false);
    return std::nullopt;
}

std::string NQWorkWithLayoutElementImage::description() const {
    return NQWorkWithLayoutElement::description() + "\n\timage: " + _image;
}

void NQWorkWithLayoutElementImage::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeString(_image, imageKey);
    coder.encodeBool(_autoGrow, autoGrowKey);
}

bool NQWorkWithLayoutElementImage::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    // The name is decoded into a local first, so a refused archive leaves the image members as
    // they were.
    auto image = coder.decodeString(imageKey);
    if (!image) {
        return false;
    }
    _image = std::move(*image);
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(false);
    return true;
}
