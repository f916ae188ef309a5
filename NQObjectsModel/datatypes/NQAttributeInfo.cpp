/*
 * Builds attributes from metadata, answers questions about them and archives them. The loader
 * writes only values that differ from the defaults into the compact properties, and the getters
 * supply the default for whatever is missing, so the two sides have to change together. The super
 * type is kept outside the properties because it can be set after construction; it is read and
 * written under a lock, and archived under its own key.
 */
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQInsensitiveMetadata.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

NQ_REGISTER_CODING_CLASS(NQAttributeInfo)

namespace {

constexpr std::string_view superTypeKey = "attst.nq";

// Every entry a dictionary with string "Name" and "Value": "name:value,..."; else none.
std::optional<std::string> controlValuesFromMetadata(const NQValue& controlValues) {
    if (!controlValues.isArray() || controlValues.empty()) {
        return std::nullopt;
    }
    std::string text;
    for (const NQValue& entry : controlValues.items()) {
        const NQValue& name = entry["Name"];
        const NQValue& value = entry["Value"];
        // One unsuitable entry discards the whole text, so a partial list is never stored. Entries
        // Yes/Y and No/N give "Yes:Y,No:N".
        if (!entry.isDictionary() || !name.isString() || !value.isString()) {
            return std::nullopt;
        }
        // After the first entry the text holds at least ":", even if name and value were both
        // empty, so testing for empty text is enough to place the commas.
        if (!text.empty()) {
            text += ',';
        }
        text.append(name.stringView()).append(":").append(value.stringView());
    }
    return text;
}

} // namespace

const NQAttributeInfo::Class& NQAttributeInfo::classObject() {
    // Made on the first call and shared from then on; the language makes this initialization
    // thread-safe.
    static const Class classObject;
    return classObject;
}

// Lets the base class's metadata reading create attributes rather than plain typed objects. The
// unchecked cast in fromMetadata depends on this override.
std::shared_ptr<NQTypedObjectInfo>
NQAttributeInfo::Class::makeWithName(std::string name, NQDataType dataType,
                                     std::optional<std::string> description, NQValue properties) const {
    return std::make_shared<NQAttributeInfo>(std::move(name), dataType, std::move(description),
                                             std::move(properties));
}

// The base properties are loaded first, so a key set here has the last word. False flags, the Edit
// control and unusable control values are left out.
void NQAttributeInfo::Class::loadPropertiesFromMetadata(const Metadata& typedMetadata,
                                                        const std::string& name, NQDataType dataType,
                                                        NQValueDictionaryBuilder& properties) const {
    NQTypedObjectInfo::Class::loadPropertiesFromMetadata(typedMetadata, name, dataType, properties);
    const NQValue& metadata = typedMetadata.value();
    if (NQUtilities::numberWithBoolIfTrueFromValue(metadata["Autonumber"])) {
        properties.set(AttributePropertyName::autonumber, NQValue::boolean(true));
    }
    if (NQUtilities::numberWithBoolIfTrueFromValue(
            NQInsensitiveMetadata::metadataObject("DownloadOffline", metadata))) {
        properties.set(AttributePropertyName::downloadOffline, NQValue::boolean(true));
    }
    const NQValue& control = metadata["Control"];
    // The name is looked up before the kind of value is tested, but nothing is stored unless the
    // value really is a string. "combo box" is stored as 1, which controlType() turns back into
    // ComboBox; "edit" stores nothing and still reads as Edit.
    if (auto controlType = NQAttributeControlTypeFromString(control.stringView());
        control.isString() && controlType && controlType != NQAttributeControlType::Edit) {
        properties.set(PropertyName::control, NQValue::unsignedInteger(static_cast<uint8_t>(*controlType)));
    }
    if (auto controlValues = controlValuesFromMetadata(metadata["ControlValues"])) {
        properties.set(AttributePropertyName::controlValues, NQValue::string(*controlValues));
    }
}

std::shared_ptr<NQAttributeInfo> NQAttributeInfo::fromMetadata(const NQValue& metadata) {
    return std::static_pointer_cast<NQAttributeInfo>(classObject().typedObjectInfoFromMetadata(metadata));
}

NQAttributeInfo::NQAttributeInfo(std::string name, NQDataType dataType,
                                 std::optional<std::string> description, NQValue properties)
    : NQTypedObjectInfo(std::move(name), dataType, std::move(description), std::move(properties)) {}

// Returns a copy made under the lock, so the caller's text stays valid when another thread
// replaces the super type.
std::optional<std::string> NQAttributeInfo::superType() const {
    std::scoped_lock lock(superTypeMutex());
    return _superType;
}

void NQAttributeInfo::setSuperType(std::optional<std::string> superType) {
    std::scoped_lock lock(superTypeMutex());
    _superType = std::move(superType);
}

void NQAttributeInfo::loadSuperType(const std::string& superType) {
    std::scoped_lock lock(superTypeMutex());
    // Comparison and assignment share one lock, so no other writer can come between them. An unset
    // super type differs from every string, even an empty one, and is therefore always filled.
    if (_superType != superType) {
        _superType = superType;
    }
}

bool NQAttributeInfo::autonumber() const {
    return property(AttributePropertyName::autonumber).asBoolean().value_or(false);
}

// A missing property, one that is not a number and a code outside the enumeration all end as Edit:
// 4 gives DynamicComboBox, 9 gives Edit.
NQAttributeControlType NQAttributeInfo::controlType() const {
    auto code = property(PropertyName::control).asUInt64();
    return code ? NQAttributeControlTypeFromRawValue(*code).value_or(NQAttributeControlType::Edit)
                : NQAttributeControlType::Edit;
}

std::optional<std::string> NQAttributeInfo::controlValues() const {
    auto text = property(AttributePropertyName::controlValues).asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool NQAttributeInfo::downloadContentOffline() const {
    return NQUtilities::boolFromValue(property(AttributePropertyName::downloadOffline));
}

std::shared_ptr<NQAttributeInfo> NQAttributeInfo::attributeInfoForName(std::string_view name) {
    // The model is held by this pointer during the lookup. Without a current model the answer is
    // null, the same as for an unknown name, so callers cannot tell the two apart.
    auto model = NQKBObjectsModel::currentModel();
    return model ? model->attributeInfoForName(name) : nullptr;
}

void NQAttributeInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQTypedObjectInfo::encodeWithCoder(coder);
    // Goes through superType() so that the lock is held only for the copy, not while the archiver
    // works.
    coder.encodeString(superType(), superTypeKey);
}

bool NQAttributeInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    // There are two levels of optional here: the outer one is empty when decoding failed, the
    // inner one when the attribute simply has no super type, which is valid.
    auto superType = NQDecodeNullableString(coder, superTypeKey);
    if (!superType) {
        return false;
    }
    setSuperType(std::move(*superType));
    return NQTypedObjectInfo::initWithCoder(coder);
}
