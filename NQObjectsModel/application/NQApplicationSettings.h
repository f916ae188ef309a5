#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/application/NQInterfaceOrientation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQApplicationImageUploadSettings;

// The application-wide configuration that the settings document gives for the
// running device: metadata version, style object, navigation style, time
// conversion, default orientation, image-upload sizes, the names of the
// platform entries that fit the device (best first) and the development
// environment's connection string. Immutable but for the connection string.
class NQApplicationSettings : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQApplicationSettings)

    static constexpr std::string_view defaultNavigationStyle = "Default";

    // The defaults: no version, no style object, navigation style "Default",
    // no conversion from UTC, any orientation, kilobyte upload sizes 512, 256
    // and 128, no platform names, no connection string.
    NQApplicationSettings();
    // None for the navigation style gives "Default", for the image-upload sizes the default kilobyte sizes.
    NQApplicationSettings(std::optional<std::string> version, std::optional<std::string> styleObjectName,
                          NQObjectType styleObjectType, std::optional<std::string> navigationStyle,
                          bool convertTimesFromUTC, NQInterfaceOrientation defaultInterfaceOrientation,
                          std::shared_ptr<NQApplicationImageUploadSettings> imageUploadSizes,
                          std::vector<std::string> validPlatformNames,
                          std::optional<std::string> ideConnectionString);

    // The settings of the current application model; none without a current model.
    static std::shared_ptr<NQApplicationSettings> currentModelSettings();

    const std::optional<std::string>& version() const { return _version; }
    const std::optional<std::string>& styleObjectName() const { return _styleObjectName; }
    // Theme, design system, or None.
    NQObjectType styleObjectType() const { return _styleObjectType; }
    const std::string& navigationStyle() const { return _navigationStyle; }
    bool convertTimesFromUTC() const { return _convertTimesFromUTC; }
    NQInterfaceOrientation defaultInterfaceOrientation() const { return _defaultInterfaceOrientation; }
    // Never none.
    const std::shared_ptr<NQApplicationImageUploadSettings>& imageUploadSizes() const {
        return _imageUploadSizes;
    }
    const std::vector<std::string>& validPlatformNames() const { return _validPlatformNames; }
    const std::optional<std::string>& ideConnectionString() const { return _ideConnectionString; }
    void setIdeConnectionString(std::optional<std::string> connectionString) {
        _ideConnectionString = std::move(connectionString);
    }

    // "version.nq", "styleObjectName.nq", "styleObjectType.nq", "navStyle.nq",
    // "convFromUTC.nq", "defaultOrientation.nq", "imgUploadSizes.nq",
    // "validPNames.nq", "idcstring.nq". No object when the navigation style,
    // the upload sizes or the platform names are missing or of another kind,
    // or a code is outside 0...255.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _version;
    std::optional<std::string> _styleObjectName;
    NQObjectType _styleObjectType = NQObjectType::None;
    std::string _navigationStyle;
    bool _convertTimesFromUTC = false;
    NQInterfaceOrientation _defaultInterfaceOrientation = NQInterfaceOrientation::Any;
    std::shared_ptr<NQApplicationImageUploadSettings> _imageUploadSizes;
    std::vector<std::string> _validPlatformNames;
    std::optional<std::string> _ideConnectionString;
};
