/*
 * Turns the metadata of a data field into a layout element, restores it from an archive and writes
 * it back. Reading metadata resolves the field name to its descriptor first, then the custom
 * properties, the label and placeholder, and finally the dynamic services, which rest on the name
 * and properties found before. Restoring from an archive sets the same fields from stored values,
 * with no lookup and no reading of services. Optional texts are held as shared values, and the
 * label caption and placeholder are translated when asked for.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQFoundation/enums/NQEnumNameTable.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQDynamicControlService.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementLeafHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementData)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementData, "data")

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;
using Leaf = NQWorkWithLayoutElementLeafHelper;
using LabelPosition = NQLayoutElementDataLabelPosition;
using EnterKey = NQLayoutElementDataEnterKey;
using Readonly = NQLayoutElementDataReadonly;

// encodeWithCoder and initWithCoder share these keys, so a changed text would cut off values in
// archives already written.
constexpr std::string_view dataElementKey = "dataElement.nq";
constexpr std::string_view fieldSpecifierKey = "fieldSpec.nq";
constexpr std::string_view fieldDescriptorKey = "fieldDesc.nq";
constexpr std::string_view customPropertiesKey = "customProperties.nq";
constexpr std::string_view labelPositionKey = "labelPosition.nq";
constexpr std::string_view labelCaptionKey = "labelCaption.nq";
constexpr std::string_view controlPlaceholderKey = "controlPlaceholder.nq";
constexpr std::string_view userControlNameKey = "userControlName.nq";
constexpr std::string_view autolinkKey = "autolink.nq";
constexpr std::string_view readonlyKey = "readonly.nq";
constexpr std::string_view serviceKey = "controlSvc.nq";
constexpr std::string_view serviceHideCodeKey = "controlSvcHc.nq";
constexpr std::string_view serviceHideCodeReverseKey = "controlSvcHcRev.nq";
constexpr std::string_view serviceSuggestKey = "controlSvcSg.nq";
constexpr std::string_view autoGrowKey = "autoGrow.nq";
constexpr std::string_view enterKeyCaptionKey = "enterkc.nq";
constexpr std::string_view enterEventKey = "enterev.nq";
constexpr std::string_view formatKey = "format.nq";

// Two names give Left, so the platform default cannot be told from an explicit left once it is
// read.
constexpr NQEnumName<LabelPosition> labelPositionNames[] = {
    {"None", LabelPosition::None},   {"Platform Default", LabelPosition::Left},
    {"Left", LabelPosition::Left},   {"Top", LabelPosition::Top},
    {"Right", LabelPosition::Right}, {"Bottom", LabelPosition::Bottom},
    {"Float", LabelPosition::Float},
};

// Default has no name here; enterTypeKeyFromValue returns it for a text that matches no entry.
constexpr NQEnumName<EnterKey> enterKeyNames[] = {
    {"go", EnterKey::Go},     {"search", EnterKey::Search}, {"send", EnterKey::Send},
    {"done", EnterKey::Done}, {"next", EnterKey::Next},     {"join", EnterKey::Join},
};

// The third state, Default, stands for metadata that says neither of the two.
constexpr NQEnumName<Readonly> readonlyNames[] = {
    {"True", Readonly::True},
    {"False", Readonly::False},
};

// Looks a text up in a name table and returns the fallback for a value that is not a string or has
// no entry, so bad metadata does not raise an error here. The last argument chooses between the
// exact-name lookup and the other one.
template <typename E, std::size_t N>
E codeOf(const NQEnumName<E> (&table)[N], const NQValue& value, E otherwise, bool exactly) {
    if (!value.isString()) {
        return otherwise;
    }
    const std::optional<E> code = exactly ? NQEnumValueForExactName(table, value.stringView())
                                          : NQEnumValueForName(table, value.stringView());
    return code.value_or(otherwise);
}

// The enter event between single quotes is that text; "<none>" is no event.
std::optional<std::string> enterEventFrom(const NQValue& value) {
    std::optional<std::string> event = NQUtilities::nonEmptyStringFromObject(value);
    if (!event) {
        return std::nullopt;
    }
    if (event->size() >= 2 && event->front() == '\'') {
        return event->substr(1, event->size() - 2);
    }
    return *event == "<none>" ? std::nullopt : event;
}

std::string withoutLeadingAmpersand(std::string name) {
    // Removes one ampersand at most: "&Name" becomes "Name" and "&&Name" becomes "&Name".
    if (name.starts_with('&')) {
        name.erase(0, 1);
    }
    return name;
}

} // namespace

NQLayoutElementDataEnterKey NQWorkWithLayoutElementData::enterTypeKeyFromValue(const NQValue& value) {
    return codeOf(enterKeyNames, value, EnterKey::Default, false);
}

NQLayoutElementDataLabelPosition NQWorkWithLayoutElementData::labelPositionTypeFrom(const NQValue& value) {
    // Needs the exact name: "Top" gives Top, while "top" has no entry and falls back to Left.
    return codeOf(labelPositionNames, value, LabelPosition::Left, true);
}

NQLayoutElementDataReadonly NQWorkWithLayoutElementData::readonlyFrom(const NQValue& value) {
    // A value that is not a string, such as a boolean, gives Default and not True or False.
    return codeOf(readonlyNames, value, Readonly::Default, true);
}

// Stops at the first error and returns it, leaving the fields read so far in place, so an element
// whose reading failed should not be used. The order of the steps matters, as later ones use the
// name, the properties and the label read earlier.
std::optional<NQError> NQWorkWithLayoutElementData::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    std::optional<std::string> dataElement = NQUtilities::nonEmptyStringFromObject(metadata["@attribute"]);
    _format = Leaf::textFormatFromMetadata(metadata);
    // The field reference is the one text this element cannot do without; an absent or empty
    // "@attribute" ends the reading.
    if (!dataElement) {
        return reading.located(
            Helper::defaultModelErrorWithDeveloperDescription(invalidFieldReferenceMessage));
    }
    // The ampersand must go before the lookup below, which searches by the bare name.
    _dataElement = withoutLeadingAmpersand(std::move(*dataElement));
    // Without a context there is nothing to look in, so an element that has no descriptor yet ends
    // in the error below.
    if (context) {
        const auto& elements = context->dataElementsByName();
        if (auto found = elements.find(_dataElement); found != elements.end()) {
            _fieldDescriptor = found->second;
        }
    }
    if (!_fieldDescriptor) {
        return reading.located(Helper::defaultModelErrorWithDeveloperDescription(
            "Data layout element field '" + _dataElement + "' data element not found"));
    }
    _fieldSpecifier =
        NQSharedValues::text(NQUtilities::nonEmptyStringFromObject(metadata["@fieldSpecifier"]));
    _enterKeyCaption = enterTypeKeyFromValue(metadata["@EnterKeyCaption"]);
    _enterEvent = NQSharedValues::text(enterEventFrom(metadata["@EnterEvent"]));

    // The error is built in a callback that reads _dataElement, which therefore has to be set
    // before this call. Its value is the raw dictionary, from which the control type is taken
    // first.
    const NQValue custom = NQ_TRY(Leaf::customPropertiesFromMetadata(reading, metadata, [this] {
        return Helper::defaultModelErrorWithDeveloperDescription(
            "Data layout element field '" + _dataElement + "' has invalid custom properties.");
    }));
    const std::optional<std::string> userControlName =
        NQUtilities::nonEmptyStringFromObject(custom["@ControlType"]);
    _userControlName = NQSharedValues::text(userControlName);
    // The control type decides which properties object is kept. From here on the properties are
    // read from this object and not from the raw dictionary, and it must not be null, since the
    // next line and readServices dereference it.
    _customProperties = Leaf::customPropertiesForControlType(userControlName, custom);
    _autoGrow = NQUtilities::boolFromValue(_customProperties->getPropertyValue("@AutoGrow"), false);

    _labelPosition = labelPositionTypeFrom(metadata["@labelPosition"]);
    const std::optional<std::string> labelCaption =
        NQUtilities::nonEmptyStringFromObject(metadata["@labelCaption"]);
    // A field without a label keeps no caption, but the local text stays available for the
    // placeholder comparison below.
    if (_labelPosition != LabelPosition::None) {
        _labelCaption = NQSharedValues::text(labelCaption);
    }
    const std::optional<std::string> placeholder =
        NQUtilities::nonEmptyStringFromObject(metadata["@inviteMessage"]);
    // An image control shows no placeholder that only repeats its label.
    if (!(placeholder && userControlName == "Image" && placeholder == labelCaption)) {
        _controlPlaceholder = NQSharedValues::text(placeholder);
    }
    _autolink = NQUtilities::boolFromValue(metadata["@autolink"], false);
    _readonly = readonlyFrom(metadata["@readonly"]);
    // Comes last because the services take their name from _dataElement, their settings from
    // _customProperties and the control name in their errors from the base.
    return readServices(reading, context);
}

// Translates on each call, so the field and the archive keep the untranslated text. Without a
// caption the result is none and no translation is looked up.
std::optional<std::string> NQWorkWithLayoutElementData::layoutElementDataLabelCaption() const {
    return _labelCaption.isString() ? NQResources::translationFor(NQSharedValues::textOf(_labelCaption))
                                    : std::nullopt;
}

std::optional<std::string> NQWorkWithLayoutElementData::layoutElementDataControlPlaceholder() const {
    return _controlPlaceholder.isString()
               ? NQResources::translationFor(NQSharedValues::textOf(_controlPlaceholder))
               : std::nullopt;
}

// Shows the stored caption and placeholder without translation, and the label position and
// readonly state as their numbers.
std::string NQWorkWithLayoutElementData::description() const {
    return NQWorkWithLayoutElement::description() + "\n\tdataElement: " + _dataElement +
           "\n\tfieldSpecifier: " + NQDescriptionText(NQSharedValues::textOf(_fieldSpecifier)) +
           "\n\tuserControl: " + NQDescriptionText(NQSharedValues::textOf(_userControlName)) +
           "\n\tlabelPosition: " + std::to_string(static_cast<int>(_labelPosition)) +
           "\n\tlabelCaption: " + NQDescriptionText(NQSharedValues::textOf(_labelCaption)) +
           "\n\tplaceholder: " + NQDescriptionText(NQSharedValues::textOf(_controlPlaceholder)) +
           "\n\treadonly: " + std::to_string(static_cast<int>(_readonly)) +
           "\n\tservice: " + NQPanelObjectDescription(_service) +
           "\n\tserviceHc: " + NQPanelObjectDescription(_serviceHideCode) +
           "\n\tserviceHcRev: " + NQPanelObjectDescription(_serviceHideCodeReverse) +
           "\n\tserviceSg: " + NQPanelObjectDescription(_serviceSuggest);
}

void NQWorkWithLayoutElementData::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeString(_dataElement, dataElementKey);
    NQEncodeKeptText(coder, _fieldSpecifier, fieldSpecifierKey);
    coder.encodeObject(coder.objectOf(_fieldDescriptor), fieldDescriptorKey);
    coder.encodeObject(_customProperties, customPropertiesKey);
    // Enumerations are archived as one-byte numbers, here and below. Reordering their enumerators
    // would give existing archives another meaning.
    coder.encodeInteger(static_cast<uint8_t>(_labelPosition), labelPositionKey);
    NQEncodeKeptText(coder, _labelCaption, labelCaptionKey);
    NQEncodeKeptText(coder, _controlPlaceholder, controlPlaceholderKey);
    NQEncodeKeptText(coder, _userControlName, userControlNameKey);
    coder.encodeBool(_autolink, autolinkKey);
    coder.encodeInteger(static_cast<uint8_t>(_readonly), readonlyKey);
    coder.encodeObject(_service, serviceKey);
    coder.encodeObject(_serviceHideCode, serviceHideCodeKey);
    coder.encodeObject(_serviceHideCodeReverse, serviceHideCodeReverseKey);
    coder.encodeObject(_serviceSuggest, serviceSuggestKey);
    coder.encodeBool(_autoGrow, autoGrowKey);
    coder.encodeInteger(static_cast<uint8_t>(_enterKeyCaption), enterKeyCaptionKey);
    NQEncodeKeptText(coder, _enterEvent, enterEventKey);
    coder.encodeInteger(static_cast<uint8_t>(_format), formatKey);
}

// Decodes into locals, checks them together and assigns afterwards, so a refused archive leaves
// the fields of this class alone; the base has already been restored by then.
bool NQWorkWithLayoutElementData::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    // The element name is a plain required string. The nullable texts and optional objects have
    // two levels: an empty outer one means that decoding failed and refuses the archive, while an
    // empty inner one means that there is no value and is accepted.
    auto dataElement = coder.decodeString(dataElementKey);
    auto fieldSpecifier = NQDecodeNullableString(coder, fieldSpecifierKey);
    auto fieldDescriptor = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, fieldDescriptorKey);
    auto customProperties = NQDecodeOptionalObject<NQCodingPropertiesObject>(coder, customPropertiesKey);
    auto labelPosition = NQDecodeOptionalUInt8(coder, labelPositionKey);
    auto labelCaption = NQDecodeNullableString(coder, labelCaptionKey);
    auto placeholder = NQDecodeNullableString(coder, controlPlaceholderKey);
    auto userControlName = NQDecodeNullableString(coder, userControlNameKey);
    auto readonly = NQDecodeOptionalUInt8(coder, readonlyKey);
    auto service = NQDecodeOptionalObject<NQDynamicControlService>(coder, serviceKey);
    auto serviceHideCode = NQDecodeOptionalObject<NQDynamicControlService>(coder, serviceHideCodeKey);
    auto serviceHideCodeReverse =
        NQDecodeOptionalObject<NQDynamicControlService>(coder, serviceHideCodeReverseKey);
    auto serviceSuggest = NQDecodeOptionalObject<NQDynamicControlService>(coder, serviceSuggestKey);
    auto enterKeyCaption = NQDecodeOptionalUInt8(coder, enterKeyCaptionKey);
    auto enterEvent = NQDecodeNullableString(coder, enterEventKey);
    auto format = NQDecodeOptionalUInt8(coder, formatKey);
    // Each number is tested for presence before it is compared with its upper bound, which keeps
    // the casts below within the named values. An enumerator added after Float, Default, Join or
    // HTML needs its bound here raised, or archives that use it are refused.
    if (!dataElement || !fieldSpecifier || !fieldDescriptor || !customProperties || !labelPosition ||
        *labelPosition > static_cast<uint8_t>(LabelPosition::Float) || !labelCaption || !placeholder ||
        !userControlName || !readonly || *readonly > static_cast<uint8_t>(Readonly::Default) || !service ||
        !serviceHideCode || !serviceHideCodeReverse || !serviceSuggest || !enterKeyCaption ||
        *enterKeyCaption > static_cast<uint8_t>(EnterKey::Join) || !enterEvent || !format ||
        *format > static_cast<uint8_t>(NQLayoutElementTextFormat::HTML)) {
        return false;
    }
    _dataElement = std::move(*dataElement);
    _fieldSpecifier = NQSharedValues::text(*fieldSpecifier);
    _fieldDescriptor = std::move(*fieldDescriptor);
    // An archive without custom properties gets an empty object, so that the pointer can be
    // dereferenced after loading as it can after reading metadata.
    _customProperties =
        *customProperties ? std::move(*customProperties) : std::make_shared<NQCodingPropertiesObject>();
    _labelPosition = static_cast<LabelPosition>(*labelPosition);
    _labelCaption = NQSharedValues::text(*labelCaption);
    _controlPlaceholder = NQSharedValues::text(*placeholder);
    _userControlName = NQSharedValues::text(*userControlName);
    // The two flags are not part of the check above: a missing autolink or auto-grow flag reads as
    // false, the same fallback as for metadata.
    _autolink = coder.decodeBool(autolinkKey).value_or(false);
    _readonly = static_cast<Readonly>(*readonly);
    _service = std::move(*service);
    _serviceHideCode = std::move(*serviceHideCode);
    _serviceHideCodeReverse = std::move(*serviceHideCodeReverse);
    _serviceSuggest = std::move(*serviceSuggest);
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(false);
    _enterKeyCaption = static_cast<EnterKey>(*enterKeyCaption);
    _enterEvent = NQSharedValues::text(*enterEvent);
    _format = static_cast<NQLayoutElementTextFormat>(*format);
    return true;
}
