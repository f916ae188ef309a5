/*
 * Gives an action-bar item its caption, image names and image position, and carries them through
 * an archive. The four values live in one CaptionAndImages, set by a constructor or replaced as a
 * whole by decoding. The caption is kept untranslated: description and encoding use the raw text,
 * and translation waits until the caption is asked for.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItemWithUIAction.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/resources/NQResources.h"

namespace {
// Encoding and decoding share these keys, so a renamed key no longer finds the values in archives
// already written.
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view imageNameKey = "imageName.nq";
constexpr std::string_view disabledImageNameKey = "disabledImageName.nq";
constexpr std::string_view imagePositionKey = "imagePosition.nq";
} // namespace

NQWorkWithLayoutActionBarItemWithUIAction::NQWorkWithLayoutActionBarItemWithUIAction(
    std::string controlName, std::shared_ptr<NQActionBarUIPositionDescriptor> position, Look look)
    : NQWorkWithLayoutActionBarItemWithUIAction(std::move(controlName), std::move(position),
                                                CaptionAndImages(), std::move(look)) {}

NQWorkWithLayoutActionBarItemWithUIAction::NQWorkWithLayoutActionBarItemWithUIAction(
    std::string controlName, std::shared_ptr<NQActionBarUIPositionDescriptor> position,
    CaptionAndImages captionAndImages, Look look)
    : NQWorkWithLayoutActionBarItemWithBaseUIAction(std::move(controlName), std::move(position),
                                                    std::move(look)),
      _captionAndImages(std::move(captionAndImages)) {}

std::optional<std::string> NQWorkWithLayoutActionBarItemWithUIAction::actionUICaption() const {
    // An item without a caption answers none without a lookup in the resources.
    return _captionAndImages.caption ? NQResources::translationFor(_captionAndImages.caption) : std::nullopt;
}

std::string NQWorkWithLayoutActionBarItemWithUIAction::description() const {
    return NQWorkWithLayoutActionBarItemWithBaseUIAction::description() +
           "\n\tcaption: " + NQDescriptionText(_captionAndImages.caption) +
           "\n\timageName: " + NQDescriptionText(_captionAndImages.imageName) +
           "\n\tdisabledImageName: " + NQDescriptionText(_captionAndImages.disabledImageName) +
           "\n\timagePosition: " + std::to_string(static_cast<int>(_captionAndImages.imagePosition));
}

void NQWorkWithLayoutActionBarItemWithUIAction::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutActionBarItemWithBaseUIAction::encodeWithCoder(coder);
    coder.encodeString(_captionAndImages.caption, captionKey);
    coder.encodeString(_captionAndImages.imageName, imageNameKey);
    coder.encodeString(_captionAndImages.disabledImageName, disabledImageNameKey);
    // The position is archived as its number, so reordering the enumerators would change what
    // existing archives mean.
    coder.encodeInteger(static_cast<uint8_t>(_captionAndImages.imagePosition), imagePositionKey);
}

bool NQWorkWithLayoutActionBarItemWithUIAction::initWithCoder(NQKeyedUnarchiver& coder) {
    // The base fills its own part first, so a refusal further down leaves a half-filled item that
    // the caller has to drop.
    if (!NQWorkWithLayoutActionBarItemWithBaseUIAction::initWithCoder(coder)) {
        return false;
    }
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto imageName = NQDecodeNullableString(coder, imageNameKey);
    auto disabledImageName = NQDecodeNullableString(coder, disabledImageNameKey);
    auto imagePosition = NQDecodeOptionalUInt8(coder, imagePositionKey);
    // The texts have two levels of optional: an empty outer one means the read failed, while an
    // inner none is a valid item without that text. The position is checked against the last
    // accepted enumerator before the cast below.
    if (!caption || !imageName || !disabledImageName || !imagePosition ||
        *imagePosition > static_cast<uint8_t>(NQActionUIImagePosition::BehindText)) {
        return false;
    }
    // Assigned after every check, so a refused archive leaves the old caption and images in place.
    _captionAndImages = {std::move(*caption), std::move(*imageName), std::move(*disabledImageName),
                         static_cast<NQActionUIImagePosition>(*imagePosition)};
    return true;
}
