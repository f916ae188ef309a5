#pragma once

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/services/NQAlertMessageService.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/services/NQLoggerService.h"
#include "NQFoundation/services/NQNetworkActivityIndicatorService.h"
#include "NQFoundation/ui/NQWindow.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "support/NQScopedState.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Guards of the platform layer's process-wide state (see NQScopedState.h).

// The device (kind, screen, dark appearance, locale, preferred languages).
using NQScopedDevice = NQScopedDefaults<NQDevice::reset>;

// The same device speaking the given locale and preferred languages.
class NQScopedDeviceLanguage : public NQScopedDevice {
public:
    NQScopedDeviceLanguage(std::string localeIdentifier, std::vector<std::string> preferredLanguages) {
        NQDevice::setLocaleIdentifier(std::move(localeIdentifier));
        NQDevice::setPreferredLanguages(std::move(preferredLanguages));
    }
};

// The main screen's scale, and the size of text the user prefers.
using NQScopedScreenScale = NQScopedSetting<NQDevice::screenScale, NQDevice::setScreenScale>;
using NQScopedContentSizeCategory =
    NQScopedSetting<NQDevice::preferredContentSizeCategory, NQDevice::setPreferredContentSizeCategory>;

// The user-interface appearance and the key window's layout direction.
using NQScopedAppearance = NQScopedDefaults<NQAppearance::reset>;
// The prototyping and developer-information switches, off.
using NQScopedUtilitiesSwitches = NQScopedDefaults<NQUtilities::resetSwitches>;
// The bundle switches read once per process, read afresh.
using NQScopedBundleSwitches = NQScopedDefaults<NQUndocumentedConfig::resetForTesting>;

// The device's time zone; the system's again at the end.
using NQScopedTimeZone =
    NQScopedSetting<NQEmptyValue<std::optional<NQTimeZone>>, NQTimeZone::setCurrentTimeZone>;
// The main bundle.
using NQScopedMainBundle = NQScopedSetting<NQBundle::mainBundle, NQBundle::setMainBundle>;
// The standard user defaults and the default keychain store; the default ones
// again at the end (reading the ones before would make them: user defaults
// that write their file when they go, a desktop-keychain store).
using NQScopedStandardUserDefaults =
    NQScopedSetting<NQEmptyValue<std::shared_ptr<NQUserDefaults>>, NQUserDefaults::setStandardUserDefaults>;
using NQScopedDefaultKeyChainStore =
    NQScopedSetting<NQEmptyValue<std::shared_ptr<NQKeyChainStore>>, NQKeyChainStore::setDefaultStore>;

// The foundation's services.
using NQScopedLoggerService =
    NQScopedSetting<NQFoundationServices::loggerService, NQFoundationServices::setLoggerService>;
using NQScopedAlertMessageService =
    NQScopedSetting<NQFoundationServices::alertMessageService, NQFoundationServices::setAlertMessageService>;
using NQScopedNetworkActivityIndicatorService =
    NQScopedSetting<NQFoundationServices::networkActivityIndicatorService,
                    NQFoundationServices::setNetworkActivityIndicatorService>;
// The fatal-error handler; none again at the end.
using NQScopedFatalErrorHandler =
    NQScopedSetting<NQEmptyValue<NQUtilities::FatalErrorHandler>, NQUtilities::setFatalErrorHandler>;

// The key window, and whether the host posts multitasking notifications.
using NQScopedKeyWindow =
    NQScopedSetting<NQExecutionEnvironmentHelper::keyWindow, NQExecutionEnvironmentHelper::setKeyWindow>;
using NQScopedMultitaskingNotifications =
    NQScopedSetting<NQExecutionEnvironmentHelper::multitaskingNotificationsSupported,
                    NQExecutionEnvironmentHelper::setMultitaskingNotificationsSupported>;

// Whether new atomic files may go unnamed until they are put in place.
using NQScopedUnnamedAtomicFiles =
    NQScopedSetting<NQAtomicFile::unnamedFilesAllowed, NQAtomicFile::setUnnamedFilesAllowed>;

// An environment variable set (or, with none, unset); as it was at the end.
class NQScopedEnvironmentVariable : public NQScopedState {
public:
    NQScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
        : NQScopedState([name, previous = read(name)] { write(name, previous); }) {
        write(name, value);
    }

private:
    static std::optional<std::string> read(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void write(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
};
