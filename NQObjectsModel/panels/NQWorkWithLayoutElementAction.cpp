/*
 * Builds the button of a layout from metadata that names an action, and archives the result. The
 * name is looked up twice in the load context: the event it finds is required, the look is
 * optional. Metadata comes first for class, caption, images and image position, and the look fills
 * what is left out; for visibility and enabling, either of the two can switch the button off. The
 * resolved values are stored, so a decoded button needs no context. The caption stays untranslated
 * until it is read.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAction.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementLeafHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "NQObjectsModel/resources/NQResources.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// The next macro defines a registration function; "action" builds this class once that function
// has run.
NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementAction)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementAction, "action")

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;

constexpr std::string_view eventDescriptorKey = "eventDesc.nq";
constexpr std::string_view sizeKey = "actionSize.nq";
constexpr std::string_view captionKey = "actionCaption.nq";
constexpr std::string_view imageNameKey = "actionImageName.nq";
constexpr std::string_view disabledImageNameKey = "actionDisabledImageName.nq";
constexpr std::string_view imagePositionKey = "actionImagePosition.nq";
constexpr std::string_view formatKey = "format.nq";

// A missing name and an unknown name both give null, so the mapped type must be a pointer that can
// be made from nullptr.
template <typename Map>
typename Map::mapped_type lookUp(const Map& map, const std::optional<std::string>& name) {
    if (!name) {
        return nullptr;
    }
    auto found = map.find(*name);
    return found == map.end() ? nullptr : found->second;
}

// The context may be null, which reads here as an action without a look.
std::shared_ptr<NQActionUIDescriptor> lookOf(const NQWorkWithLayoutModelLoadContext* context,
                                             const std::optional<std::string>& name) {
    return context ? lookUp(context->actionsUIByName(), name) : nullptr;
}

// The length in points, single precision as the metadata is read, never below 0.
double lengthFrom(const NQValue& value) {
    // A missing or unreadable length counts as 0, and -12 becomes 0. The 0.0 has to stay the first
    // argument: std::max returns its first argument when the comparison is false, so a NaN also
    // ends as 0.
    return std::max(0.0, static_cast<double>(NQUtilities::floatNumberFromValue(value).value_or(0)));
}

std::optional<std::string> imageName(const NQValue& reference) {
    return NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, reference);
}

// std::to_chars writes the shortest text that reads back as the same double, whatever the locale:
// 44 gives "44" and 0.5 gives "0.5". A decimal comma from a locale would break the parsing of the
// size. The result is empty if the conversion fails.
std::string numberText(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

// "{width, height}", as a size is archived.
std::string sizeText(const NQSize& size) {
    return "{" + numberText(size.width) + ", " + numberText(size.height) + "}";
}

// The number must fill the whole text, so "12pt" and "" are refused. std::from_chars also accepts
// "inf" and "nan", which is why finiteness is checked separately.
std::optional<double> lengthFromText(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<NQSize> sizeFromText(std::string_view text) {
    const std::size_t separator = text.find(", ");
    // These checks also keep the arithmetic below in range. With '{' in front the separator is at
    // 1 or later, and with '}' at the end at least one character follows it, so neither length can
    // wrap below zero.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}' || separator == std::string_view::npos) {
        return std::nullopt;
    }
    // In "{12, 5.5}" the size is 9 and the separator is at 3: the width takes 2 characters from 1,
    // "12", and the height takes 9 - 3 - 3 = 3 characters from 5, "5.5". A third number would stay
    // in the height's text and be refused there.
    auto width = lengthFromText(text.substr(1, separator - 1));
    auto height = lengthFromText(text.substr(separator + 2, text.size() - separator - 3));
    if (!width || !height) {
        return std::nullopt;
    }
    return NQSize{*width, *height};
}

} // namespace

std::optional<NQError> NQWorkWithLayoutElementAction::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    const std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(metadata["@actionElement"]);
    if (!name) {
        return reading.located(
            Helper::defaultModelErrorWithDeveloperDescription(invalidActionReferenceMessage));
    }
    // Without a context no event can be found, so the build always ends in the error below,
    // although the factory accepts a null context.
    _eventDescriptor = context ? lookUp(context->eventsByName(), name) : nullptr;
    const std::shared_ptr<NQActionUIDescriptor> look = lookOf(context, name);
    if (!_eventDescriptor) {
        return reading.located(Helper::defaultModelErrorWithDeveloperDescription(
            "Action descriptor not found for action name '" + *name + "'"));
    }
    // The look's class is wanted just when the metadata has none; otherwise the metadata is used
    // as it is and no copy is made.
    const std::optional<std::string> lookClass = look ? look->actionUIThemeClass() : std::nullopt;
    // Without a class of its own, the button reads the look's.
    const NQValue withLookClass =
        !NQUtilities::nonEmptyStringFromObject(metadata["@class"]) && lookClass
            ? NQValueDictionaryBuilder(metadata).set("@class", NQValue::string(*lookClass)).build()
            : NQValue();
    std::optional<NQLayoutElementMetadata> reread;
    if (!withLookClass.isAbsent()) {
        reread.emplace(withLookClass);
    }
    // From here on use read, not metadata: it is the same dictionary, with the look's class added
    // where needed. The base then stores that class like one written in the metadata.
    const NQLayoutElementMetadata& read = reread ? *reread : metadata;
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, read, context));
    _size = {lengthFrom(read["@width"]), lengthFrom(read["@height"])};
    std::optional<std::string> caption = NQUtilities::stringFromObject(read["@caption"]);
    // The untranslated caption is preferred because layoutElementActionCaption translates on
    // reading. A caption already translated here would stay in the language of the load.
    if (!caption && look) {
        caption = look->respondsToActionUICaptionWithoutTranslation()
                      ? look->actionUICaptionWithoutTranslation()
                      : look->actionUICaption();
    }
    _caption = NQSharedValues::text(caption);
    std::optional<std::string> image = imageName(read["@image"]);
    // Each image falls back on its own, so a button can take its image from the metadata and its
    // disabled image from the look.
    if (!image && look) {
        image = look->actionUIImage();
    }
    _imageName = NQSharedValues::text(image);
    std::optional<std::string> disabledImage = imageName(read["@disabledImage"]);
    if (!disabledImage && look) {
        disabledImage = look->actionUIDisabledImage();
    }
    _disabledImageName = NQSharedValues::text(disabledImage);
    // The look's position serves as the default for the metadata's, and BeforeText does when there
    // is no look.
    _imagePosition = NQActionUIImagePositionFromString(
        NQUtilities::nonEmptyStringFromObject(read["@imagePosition"]),
        look ? look->actionUIImagePosition() : NQActionUIImagePosition::BeforeText);
    _format = NQWorkWithLayoutElementLeafHelper::textFormatFromMetadata(read);
    return std::nullopt;
}

NQResult<NQValue> NQWorkWithLayoutElementAction::workWithLayoutElementPropertiesFromMetadata(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) const {
    NQValue properties = NQ_TRY(
        NQWorkWithLayoutElement::workWithLayoutElementPropertiesFromMetadata(reading, metadata, context));
    // The base stores these keys just for false, so with both present the look has nothing left to
    // switch off.
    if (properties.contains("visible") && properties.contains("enabled")) {
        return properties;
    }
    // Looked up again because the look is not kept in a field after the keys are read.
    const std::shared_ptr<NQActionUIDescriptor> look =
        lookOf(context, NQUtilities::nonEmptyStringFromObject(metadata["@actionElement"]));
    if (!look || (look->actionUIVisible() && look->actionUIEnabled())) {
        return properties;
    }
    // Starts from the base's dictionary to keep its other keys, such as "invisibleMode"; the base
    // may also have answered absent.
    NQValueDictionaryBuilder withLook =
        properties.isDictionary() ? NQValueDictionaryBuilder(properties) : NQValueDictionaryBuilder();
    // The look can switch off but not on. An explicit "@visible" true leaves no key in the base's
    // result, so an invisible look still hides the button. With "@enabled" false and an invisible
    // look, the result holds both keys as false.
    if (!look->actionUIVisible()) {
        withLook.set("visible", NQValue::boolean(false));
    }
    if (!look->actionUIEnabled()) {
        withLook.set("enabled", NQValue::boolean(false));
    }
    return withLook.build();
}

std::optional<std::string> NQWorkWithLayoutElementAction::layoutElementActionName() const {
    // A built or decoded button has an event; the null case is the empty element before an archive
    // fills it.
    return _eventDescriptor ? _eventDescriptor->eventName() : std::nullopt;
}

std::shared_ptr<NQActionDescriptor> NQWorkWithLayoutElementAction::layoutElementActionDescriptor() const {
    return _eventDescriptor ? _eventDescriptor->eventRootActionDescriptor() : nullptr;
}

std::optional<std::string> NQWorkWithLayoutElementAction::layoutElementActionCaption() const {
    // Translated on each call, so the answer follows the current language and the field keeps the
    // source text.
    return _caption.isString() ? NQResources::translationFor(NQSharedValues::textOf(_caption)) : std::nullopt;
}

std::string NQWorkWithLayoutElementAction::description() const {
    return NQWorkWithLayoutElement::description() +
           "\n\tevent: " + NQDescriptionText(layoutElementActionName()) +
           "\n\tcaption: " + NQDescriptionText(NQSharedValues::textOf(_caption)) +
           "\n\tsize: " + sizeText(_size) +
           "\n\timageName: " + NQDescriptionText(NQSharedValues::textOf(_imageName)) +
           "\n\tdisabledImageName: " + NQDescriptionText(NQSharedValues::textOf(_disabledImageName)) +
           "\n\timagePosition: " + std::to_string(static_cast<int>(_imagePosition));
}

void NQWorkWithLayoutElementAction::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    // The event is archived whole, while the look is not: what it contributed is already in the
    // fields below and in the base's class and properties.
    coder.encodeObject(_eventDescriptor, eventDescriptorKey);
    coder.encodeString(sizeText(_size), sizeKey);
    NQEncodeKeptText(coder, _caption, captionKey);
    NQEncodeKeptText(coder, _imageName, imageNameKey);
    NQEncodeKeptText(coder, _disabledImageName, disabledImageNameKey);
    coder.encodeInteger(static_cast<uint8_t>(_imagePosition), imagePositionKey);
    coder.encodeInteger(static_cast<uint8_t>(_format), formatKey);
}

bool NQWorkWithLayoutElementAction::initWithCoder(NQKeyedUnarchiver& coder) {
    // The base's fields are set from here on, so after a later refusal the element is only partly
    // filled and must be dropped.
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    auto eventDescriptor = coder.decodeObjectOfClass<NQEventDescriptor>(eventDescriptorKey);
    // An archive without the size key keeps this default size, but a key whose text cannot be
    // parsed makes the size empty and refuses the element.
    std::optional<NQSize> size = NQSize();
    if (coder.containsValueForKey(sizeKey)) {
        const std::optional<std::string> text = coder.decodeString(sizeKey);
        size = text ? sizeFromText(*text) : std::nullopt;
    }
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto imageName = NQDecodeNullableString(coder, imageNameKey);
    auto disabledImageName = NQDecodeNullableString(coder, disabledImageNameKey);
    auto imagePosition = NQDecodeOptionalUInt8(coder, imagePositionKey);
    auto format = NQDecodeOptionalUInt8(coder, formatKey);
    // Both enum bytes are compared with the last accepted enumerator before they are cast. An
    // enumerator added after BehindText or HTML needs its bound moved here, or buttons archived
    // with it are refused.
    if (!eventDescriptor || !size || !caption || !imageName || !disabledImageName || !imagePosition ||
        *imagePosition > static_cast<uint8_t>(NQActionUIImagePosition::BehindText) || !format ||
        *format > static_cast<uint8_t>(NQLayoutElementTextFormat::HTML)) {
        return false;
    }
    // This class's fields are set together after the checks, so a failure above leaves them as
    // they were.
    _eventDescriptor = std::move(eventDescriptor);
    _size = *size;
    _caption = NQSharedValues::text(*caption);
    _imageName = NQSharedValues::text(*imageName);
    _disabledImageName = NQSharedValues::text(*disabledImageName);
    _imagePosition = static_cast<NQActionUIImagePosition>(*imagePosition);
    _format = static_cast<NQLayoutElementTextFormat>(*format);
    return true;
}
