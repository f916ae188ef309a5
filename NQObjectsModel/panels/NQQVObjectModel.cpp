/*
 * Builds the properties shared by panel-level models from metadata, and carries them through keyed
 * archives. A new model takes them from its instance properties, while decoding fills an object
 * that already exists. Encoding and decoding both run the base class first, then handle the fields
 * added here under one shared set of keys.
 */
#include "NQObjectsModel/panels/NQQVObjectModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQQVObjectModel)

namespace {
// These names are part of the archive format: if one changes, its value in existing archives is no
// longer found.
constexpr std::string_view securityLevelKey = "securityLevel.nq";
constexpr std::string_view metadataVersionKey = "metadataVersion.nq";
constexpr std::string_view connectivitySupportKey = "connSupport.nq";
constexpr std::string_view notificationSettingsPanelKey = "notifSettingsPanel.nq";
} // namespace

NQQVObjectModel::NQQVObjectModel(std::optional<std::string> name, const NQValue& instanceProperties)
    : NQNamedModelObjectChild(std::move(name)),
      _securityLevel(NQUtilities::nonEmptyStringFromObject(instanceProperties["@IntegratedSecurityLevel"])),
      _metadataVersion(NQUtilities::nonEmptyStringFromObject(instanceProperties["@Version"])),
      _connectivitySupport(
          NQUtilities::connectivitySupportFromValue(instanceProperties["@idConnectivitySupport"])),
      _notificationSettingsPanelName(NQObjectHelper::parseObjectNameOfType(
          NQObjectTypeIdentifierPanel, instanceProperties["@idNotificationSettingsPanel"])) {}

std::string NQQVObjectModel::description() const {
    return NQNamedModelObjectChild::description() + ": \n\tname: " + NQDescriptionText(name()) +
           "\n\tsecurity: " + NQDescriptionText(_securityLevel) +
           "\n\tmetadataVersion: " + NQDescriptionText(_metadataVersion) +
           "\n\tconnSupport: " + std::to_string(static_cast<int>(_connectivitySupport));
}

void NQQVObjectModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedModelObjectChild::encodeWithCoder(coder);
    coder.encodeString(_securityLevel, securityLevelKey);
    coder.encodeString(_metadataVersion, metadataVersionKey);
    // Written as a 64-bit integer but read back through an 8-bit helper, so the enum's values must
    // stay within 0 to 255 to survive a round trip.
    coder.encodeInteger(static_cast<int64_t>(_connectivitySupport), connectivitySupportKey);
    coder.encodeString(_notificationSettingsPanelName, notificationSettingsPanelKey);
}

bool NQQVObjectModel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedModelObjectChild::initWithCoder(coder) || !name()) {
        return false;
    }
    // Decoded into a local before any field of this class is assigned, so a failure here leaves
    // those fields as they were; the base class's part has already been read by then.
    auto connectivitySupport = NQDecodeOptionalUInt8(coder, connectivitySupportKey);
    if (!connectivitySupport) {
        return false;
    }
    _securityLevel = coder.decodeString(securityLevelKey);
    _metadataVersion = coder.decodeString(metadataVersionKey);
    _connectivitySupport = static_cast<NQConnectivitySupportType>(*connectivitySupport);
    _notificationSettingsPanelName = coder.decodeString(notificationSettingsPanelKey);
    return true;
}
