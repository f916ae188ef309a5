/*
 * Reads, checks and archives the reference to an object embedded in a layout, together with the
 * parameters passed to it. Metadata and archives go through the same type test, so an object type
 * that is set is one that isComponentType accepts. The object's name and component are filled in
 * only along with its type, when metadata is read. The parameters are read on their own, whether
 * or not an object is named.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementComponentContainer.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementParameters.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementComponentContainer)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementComponentContainer, "component")

namespace {

constexpr std::string_view autoGrowKey = "autoGrow.nq";
constexpr std::string_view objectTypeKey = "componentObjectType.nq";
constexpr std::string_view objectNameKey = "componentObjectName.nq";
constexpr std::string_view objectComponentKey = "componentObjectComponent.nq";
constexpr std::string_view parametersKey = "parametersDesc.nq";

// What a component container can embed.
bool isComponentType(NQObjectType type) {
    // Both the metadata reader and the archive reader rely on this test, so a type added here is
    // accepted by both.
    return type == NQObjectType::Dashboard || type == NQObjectType::WorkWith || type == NQObjectType::Panel;
}

} // namespace

std::optional<NQError> NQWorkWithLayoutElementComponentContainer::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(
        NQWorkWithLayoutElementContainer::initalizeWithMetadataDictionary(reading, metadata, context));
    // The second argument is the answer for a layout that says nothing about growth, and it
    // matches the field's initial value.
    _autoGrow =
        NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAutoGrowFromMetadata(metadata, true);
    // Without "@object" the type stays None, and "@objectPanel" is not looked at, since a
    // component means nothing without its object.
    if (const auto object = NQUtilities::nonEmptyStringFromObject(metadata["@object"])) {
        const auto parsed = NQObjectHelper::parseObjectTypeEnumAndName(std::string_view(*object));
        // Text that cannot be parsed and a parsed object of another type end in the same error,
        // which quotes the text as written in the layout.
        if (!parsed || !isComponentType(parsed->objectType)) {
            auto inObject = reading.at("@object");
            return reading.located(
                NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
                    std::string(invalidObjectMessage) + *object + "'", controlName()));
        }
        _objectType = parsed->objectType;
        _objectName = parsed->objectName;
        _objectComponent = NQUtilities::nonEmptyStringFromObject(metadata["@objectPanel"]);
    }
    _parametersDescriptor = NQ_TRY(NQWorkWithLayoutElementParametersFromMetadata(reading, metadata, context));
    return std::nullopt;
}

std::shared_ptr<NQActionParametersDescriptor>
NQWorkWithLayoutElementComponentContainer::layoutElementComponentParametersDescriptor() const {
    // The conversion to the descriptor's pointer type needs the full definition of
    // NQActionParameters, which the header only declares, so the body stands here.
    return _parametersDescriptor;
}

void NQWorkWithLayoutElementComponentContainer::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElementContainer::encodeWithCoder(coder);
    coder.encodeBool(_autoGrow, autoGrowKey);
    coder.encodeInteger(static_cast<uint8_t>(_objectType), objectTypeKey);
    coder.encodeString(_objectName, objectNameKey);
    coder.encodeString(_objectComponent, objectComponentKey);
    coder.encodeObject(_parametersDescriptor, parametersKey);
}

bool NQWorkWithLayoutElementComponentContainer::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElementContainer::initWithCoder(coder)) {
        return false;
    }
    auto objectType = NQDecodeOptionalUInt8(coder, objectTypeKey);
    auto objectName = NQDecodeNullableString(coder, objectNameKey);
    auto objectComponent = NQDecodeNullableString(coder, objectComponentKey);
    auto parameters = NQDecodeOptionalObject<NQActionParameters>(coder, parametersKey);
    // Each decoded value has two levels: an empty outer optional refuses the archive, while the
    // value inside may itself be empty, as for a container without an object. Type code 0 skips
    // the component test for the same reason; any other code must pass it.
    if (!objectType || !objectName || !objectComponent || !parameters ||
        (*objectType != 0 && !isComponentType(static_cast<NQObjectType>(*objectType)))) {
        return false;
    }
    // An archive without this key reads as growing, as metadata without "@AutoGrow" does. The
    // assignments start only here, so a refusal above leaves this class's own fields untouched.
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(true);
    _objectType = static_cast<NQObjectType>(*objectType);
    _objectName = std::move(*objectName);
    _objectComponent = std::move(*objectComponent);
    _parametersDescriptor = std::move(*parameters);
    return true;
}
