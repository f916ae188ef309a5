/*
 * Builds the application settings and carries them through a keyed archive. Both constructors end
 * in one initialiser list, which replaces a missing navigation style or missing upload sizes with
 * defaults. Encoding and decoding share their key strings, so a key changed in one must change in
 * the other too. Decoding reads the required values into locals before it assigns a member, so a
 * refused archive leaves the object as it was.
 */
#include "NQObjectsModel/application/NQApplicationSettings.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQApplicationSettings)

namespace {

// A single item that is not a string rejects the whole list. An empty array gives an empty list,
// not none, so settings without platform names can still be decoded.
std::optional<std::vector<std::string>> decodeStrings(NQKeyedUnarchiver& coder, std::string_view key) {
    NQValue value = coder.decodeValue(key);
    if (!value.isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    strings.reserve(value.size());
    for (const NQValue& item : value.items()) {
        if (!item.isString()) {
            return std::nullopt;
        }
        strings.emplace_back(item.stringView());
    }
    return strings;
}

} // namespace

// Passes none and null for the style and the sizes, so that their defaults are chosen in one
// place, the constructor below.
NQApplicationSettings::NQApplicationSettings()
    : NQApplicationSettings(std::nullopt, std::nullopt, NQObjectType::None, std::nullopt, false,
                            NQInterfaceOrientation::Any, nullptr, {}, std::nullopt) {}

// Only a missing navigation style is replaced; an empty string is kept as given.
NQApplicationSettings::NQApplicationSettings(
    std::optional<std::string> version, std::optional<std::string> styleObjectName,
    NQObjectType styleObjectType, std::optional<std::string> navigationStyle, bool convertTimesFromUTC,
    NQInterfaceOrientation defaultInterfaceOrientation,
    std::shared_ptr<NQApplicationImageUploadSettings> imageUploadSizes,
    std::vector<std::string> validPlatformNames, std::optional<std::string> ideConnectionString)
    : _version(std::move(version)), _styleObjectName(std::move(styleObjectName)),
      _styleObjectType(styleObjectType),
      _navigationStyle(navigationStyle ? std::move(*navigationStyle) : std::string(defaultNavigationStyle)),
      _convertTimesFromUTC(convertTimesFromUTC), _defaultInterfaceOrientation(defaultInterfaceOrientation),
      _imageUploadSizes(imageUploadSizes ? std::move(imageUploadSizes)
                                         : std::make_shared<NQApplicationImageUploadInKBsSettings>()),
      _validPlatformNames(std::move(validPlatformNames)),
      _ideConnectionString(std::move(ideConnectionString)) {}

void NQApplicationSettings::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_version, "version.nq");
    coder.encodeString(_styleObjectName, "styleObjectName.nq");
    // The enumerations are stored as numbers of one byte. Renumbering an enumerator would change
    // the meaning of archives already written, and a value above 255 would be cut off.
    coder.encodeInteger(static_cast<uint8_t>(_styleObjectType), "styleObjectType.nq");
    coder.encodeString(_navigationStyle, "navStyle.nq");
    coder.encodeBool(_convertTimesFromUTC, "convFromUTC.nq");
    coder.encodeInteger(static_cast<uint8_t>(_defaultInterfaceOrientation), "defaultOrientation.nq");
    coder.encodeObject(_imageUploadSizes, "imgUploadSizes.nq");
    NQValueArrayBuilder names(_validPlatformNames.size());
    for (const std::string& name : _validPlatformNames) {
        names.push(NQValue::string(name));
    }
    coder.encodeValue(names.build(), "validPNames.nq");
    coder.encodeString(_ideConnectionString, "idcstring.nq");
}

bool NQApplicationSettings::initWithCoder(NQKeyedUnarchiver& coder) {
    std::optional<std::string> navigationStyle = coder.decodeString("navStyle.nq");
    auto imageUploadSizes = coder.decodeObjectOfClass<NQApplicationImageUploadSettings>("imgUploadSizes.nq");
    std::optional<std::vector<std::string>> platformNames = decodeStrings(coder, "validPNames.nq");
    std::optional<uint8_t> styleObjectType = NQDecodeOptionalUInt8(coder, "styleObjectType.nq");
    std::optional<uint8_t> orientation = NQDecodeOptionalUInt8(coder, "defaultOrientation.nq");
    // These five must be present. Version, style object name and connection string may be missing
    // and then stay none.
    if (!navigationStyle || !imageUploadSizes || !platformNames || !styleObjectType || !orientation) {
        return false;
    }
    _version = coder.decodeString("version.nq");
    _styleObjectName = coder.decodeString("styleObjectName.nq");
    _styleObjectType = static_cast<NQObjectType>(*styleObjectType);
    _navigationStyle = std::move(*navigationStyle);
    // An archive without this flag is still accepted and means no conversion.
    _convertTimesFromUTC = coder.decodeBool("convFromUTC.nq").value_or(false);
    _defaultInterfaceOrientation = static_cast<NQInterfaceOrientation>(*orientation);
    _imageUploadSizes = std::move(imageUploadSizes);
    _validPlatformNames = std::move(*platformNames);
    _ideConnectionString = coder.decodeString("idcstring.nq");
    return true;
}
