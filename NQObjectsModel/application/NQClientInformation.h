#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What every request to the application server says about the client:
// device, operating system, languages, platform and application version.
// Class-level operations only.
class NQClientInformation {
public:
    NQClientInformation() = delete;

    // Keychain names of the device identifier.
    static constexpr std::string_view deviceInfoService = "deviceinfo";
    static constexpr std::string_view deviceUUIDKey = "device.uuid";
    static constexpr std::string_view compatibilityVersionKey = "device.uuid.compatibilityversion";
    // The service under which earlier versions kept the identifier.
    static constexpr std::string_view legacyDeviceInfoService = "com.tavrel.devkitforger.zel";
    // User-data key of the installation identifier.
    static constexpr std::string_view installationUUIDKey = "installation.uuid";

    // An identifier of the device that survives a new installation: kept in
    // the keychain (service "deviceinfo", key "device.uuid"), made once, and
    // moved there once from the service of earlier versions. None without a
    // current model, or when the keychain answers an error.
    static std::optional<std::string> deviceUUID();
    // "iPhone", "iPad" or "iPod" when the device's model name starts with
    // that word, else the system's name.
    static std::string osName();
    static std::string osVersion();
    // The current locale's language with and without its region, led by the
    // first preferred language and what it adds, joined by ", ".
    static std::string deviceLanguage();
    static int64_t deviceType() { return 0; }
    // The first valid platform name of the current application's settings; "" without one.
    static std::string platformName();
    // The current application's identifier; when empty (outside the
    // prototyping host) the main bundle's identifier, else "".
    static std::string appID();
    static std::string appVersionCode();
    static std::string appVersionName();
    // The current model's user data "installation.uuid", made when missing;
    // without a current model a new identifier each time.
    static std::string installationUUID();

    // Forgets that the keychain migration of this process has settled (for tests).
    static void resetMigrationForTesting();
};
