/*
 * Builds the part that all layout elements share, from metadata or from an archive, and answers
 * questions about it. The build takes an id, reads the control name and class, then asks for the
 * properties; the last two steps are virtual, so a kind adds its own keys there. Properties hold
 * just the differences from the defaults, and the readers put the defaults back. Names, classes
 * and properties go through NQSharedValues, so equal ones can be shared between elements.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQElementIds.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

namespace {

// These strings are the archive's format: encoding and decoding must use them exactly as spelled,
// or values already stored are not found.
constexpr std::string_view idKey = "elementId.nq";
constexpr std::string_view controlNameKey = "controlName.nq";
constexpr std::string_view classFullNameKey = "classFullName.nq";
constexpr std::string_view propertiesKey = "properites.nq";

constexpr std::string_view visibleProperty = "visible";
constexpr std::string_view enabledProperty = "enabled";
constexpr std::string_view invisibleModeProperty = "invisibleMode";

} // namespace

uint64_t NQWorkWithLayoutElement::newUniqueLayoutElementId() {
    return NQElementIds::next();
}

void NQWorkWithLayoutElement::didUseLayoutElementId(uint64_t elementId, const NQKeyedUnarchiver& coder) {
    NQElementIds::didUse(elementId, coder);
}

void NQWorkWithLayoutElement::restartLayoutElementIds() {
    NQElementIds::restart();
}

NQResult<NQWorkWithLayoutElement::Element>
NQWorkWithLayoutElement::workWithLayoutElementOfKind(NQReadContext& reading, std::string_view kind,
                                                     const NQValue& metadata, const Context* context) {
    // The named variable keeps the kind on the path until the return. As an unnamed temporary it
    // would be gone before the read, and errors would be located without it.
    auto inKind = reading.at(kind);
    return Kinds::read(reading, kind, metadata, context);
}

std::optional<NQError> NQWorkWithLayoutElement::initWithMetadata(NQReadContext& reading,
                                                                 const NQLayoutElementMetadata& metadata,
                                                                 const Context* context) {
    if (!metadata.isAbsent() && !metadata.isDictionary()) {
        return reading.located(
            NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
                invalidMetadataMessage));
    }
    // The id is spent even when a later step fails, so a failed build leaves a gap in the
    // numbering.
    _elementId = newUniqueLayoutElementId();
    NQ_TRY_VOID(initalizeWithMetadataDictionary(reading, metadata, context));
    // Asked for last, so an override can rely on the fields that the previous step has set.
    _properties = NQSharedValues::value(
        NQ_TRY(workWithLayoutElementPropertiesFromMetadata(reading, metadata, context)).ownedCopy());
    return std::nullopt;
}

std::optional<NQError> NQWorkWithLayoutElement::initalizeWithMetadataDictionary(
    NQReadContext&, const NQLayoutElementMetadata& metadata, const Context*) {
    _controlName = NQSharedValues::text(NQUtilities::nonEmptyStringFromObject(metadata["@controlName"]));
    _classFullName = NQSharedValues::text(NQUtilities::nonEmptyStringFromObject(metadata["@class"]));
    return std::nullopt;
}

NQResult<NQValue> NQWorkWithLayoutElement::workWithLayoutElementPropertiesFromMetadata(
    NQReadContext&, const NQLayoutElementMetadata& metadata, const Context*) const {
    const bool visible = NQUtilities::boolFromValue(metadata["@visible"], true);
    const bool enabled = NQUtilities::boolFromValue(metadata["@enabled"], true);
    // The comparison is exact: any other text, or none, leaves the invisible mode at its default
    // of 0.
    const bool collapse = metadata["@invisibleMode"].asString() == "Collapse Space";
    // With nothing to record, no dictionary is built and the element keeps an absent value. An
    // element with "@enabled" false and no other setting gets {"enabled": false}.
    if (visible && enabled && !collapse) {
        return NQValue();
    }
    NQValueDictionaryBuilder properties;
    if (!visible) {
        properties.set(visibleProperty, NQValue::boolean(false));
    }
    if (!enabled) {
        properties.set(enabledProperty, NQValue::boolean(false));
    }
    if (collapse) {
        properties.set(invisibleModeProperty, NQValue::unsignedInteger(1));
    }
    return properties.build();
}

std::string NQWorkWithLayoutElement::layoutElementControlName() const {
    // An element without a name answers one made from its id: id 7 gives "7.nq". That name changes
    // with the numbering, whereas controlName() still answers none.
    return _controlName.isString() ? std::string(_controlName.stringView())
                                   : std::to_string(_elementId) + ".nq";
}

NQLayoutElementType NQWorkWithLayoutElement::layoutElementType() const {
    throw NQException::mustOverride("layoutElementType");
}

bool NQWorkWithLayoutElement::layoutElementVisible() const {
    // A missing key means visible, which matches the build storing this key just for false.
    return NQUtilities::boolFromValue(_properties[visibleProperty], true);
}

bool NQWorkWithLayoutElement::layoutElementEnabled() const {
    return NQUtilities::boolFromValue(_properties[enabledProperty], true);
}

uint8_t NQWorkWithLayoutElement::layoutElementInvisibleMode() const {
    return static_cast<uint8_t>(
        NQUtilities::integerFromValue(_properties[invisibleModeProperty]).value_or(0));
}

std::string NQWorkWithLayoutElement::description() const {
    return "<" + NQObject::description() + " id: " + std::to_string(_elementId) +
           ", controlName: " + layoutElementControlName() + ">";
}

void NQWorkWithLayoutElement::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeUnsignedInteger(_elementId, idKey);
    NQEncodeKeptText(coder, _controlName, controlNameKey);
    NQEncodeKeptText(coder, _classFullName, classFullNameKey);
    // Default properties leave no key in the archive, and decoding accepts their absence.
    if (!_properties.isAbsent()) {
        coder.encodeValue(_properties, propertiesKey);
    }
}

bool NQWorkWithLayoutElement::initWithCoder(NQKeyedUnarchiver& coder) {
    const std::optional<uint64_t> elementId = coder.decodeUInt64(idKey);
    auto controlName = NQDecodeNullableString(coder, controlNameKey);
    auto classFullName = NQDecodeNullableString(coder, classFullNameKey);
    NQValue properties = coder.decodeValue(propertiesKey);
    // All four values are read and judged before a field is set, so a refused archive changes
    // neither this element nor the id counter.
    if (!elementId || !controlName || !classFullName ||
        (!properties.isAbsent() && !properties.isDictionary())) {
        return false;
    }
    _elementId = *elementId;
    // Done once the element's own data is accepted, with the coder passed on because the ids count
    // as used when its archive is handed out.
    didUseLayoutElementId(_elementId, coder);
    _controlName = NQSharedValues::text(*controlName);
    _classFullName = NQSharedValues::text(*classFullName);
    _properties = NQSharedValues::value(properties);
    return true;
}
