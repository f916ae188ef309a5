#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQConnectivitySupportType.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <optional>
#include <string>

// Base of every panel-level object model: work-with objects, stand-alone
// panels and dashboards.
class NQQVObjectModel : public NQNamedModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQQVObjectModel)

    // Reads "@IntegratedSecurityLevel", "@Version", "@idConnectivitySupport" and
    // "@idNotificationSettingsPanel" from the instance properties (a dictionary, or absent).
    explicit NQQVObjectModel(std::optional<std::string> name = std::nullopt,
                             const NQValue& instanceProperties = {});

    const std::optional<std::string>& securityLevel() const { return _securityLevel; }
    const std::optional<std::string>& metadataVersion() const { return _metadataVersion; }
    NQConnectivitySupportType connectivitySupport() const { return _connectivitySupport; }
    const std::optional<std::string>& notificationSettingsPanelName() const {
        return _notificationSettingsPanelName;
    }

    // The business component the object is built on; only work-with objects have one.
    virtual std::optional<std::string> businessComponent() const { return std::nullopt; }

    std::string description() const override;

    // Decoding gives no object without a name.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _securityLevel;
    std::optional<std::string> _metadataVersion;
    NQConnectivitySupportType _connectivitySupport{};
    std::optional<std::string> _notificationSettingsPanelName;
};
