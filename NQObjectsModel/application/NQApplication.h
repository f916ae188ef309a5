#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/net/NQURL.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQApplicationDescriptor;
class NQApplicationEntryPoint;
class NQApplicationModelLoaderExtension;
class NQDefaultApplication;

// An application the model manager can load: its server, its name and its
// main entry point, and optional facts that some applications answer. The
// plain descriptor a host fills in is NQApplicationDescriptor; the loaded
// application model answers this interface too.
//
// The interface is not an NQObject, so that a model object can answer it
// beside its own base class. An optional operation that an application does
// not answer gives none; callers take that as "not answered".
class NQApplication {
public:
    virtual ~NQApplication() = default;

    virtual std::optional<NQURL> appServerBaseUrl() const = 0;
    // None when there is no main entry point.
    virtual std::optional<std::string> appName() const = 0;
    virtual std::shared_ptr<NQApplicationEntryPoint> appEntryPoint() const = 0;

    virtual std::optional<std::string> appDescription() const { return std::nullopt; }
    virtual std::optional<std::string> appUser() const { return std::nullopt; }
    virtual std::optional<std::string> appUUID() const { return std::nullopt; }
    // The metadata version (of a loaded application).
    virtual std::optional<uint64_t> appVersion() const { return std::nullopt; }
    virtual std::optional<int64_t> appServerType() const { return std::nullopt; }
    virtual std::optional<bool> appEnableTestMode() const { return std::nullopt; }
    virtual std::optional<std::string> appMiniAppId() const { return std::nullopt; }

    // ---- Entry points from metadata ----

    // One entry point from its metadata object: "t" (the kind's word: a menu,
    // a work-with object or a panel), "n" (its name) and "properties". Errors:
    // "Invalid entry point metadata", "Unsupported entry point type: <kind>",
    // or the error of the property reader.
    static NQResult<std::shared_ptr<NQApplicationEntryPoint>>
    appEntryPointFromMetadata(const NQValue& metadata);
    // The entry points of an application metadata object's "apps" (one object
    // counts as a list of one), in order. Empty, without error, when the
    // metadata is no dictionary or has no entry points; the first element that
    // fails fails the whole list.
    static NQResult<std::vector<std::shared_ptr<NQApplicationEntryPoint>>>
    applicationEntryPointsFromMetadata(const NQValue& metadata);
    // The entry point's properties under internal keys (NQAppEntryPointProperty),
    // each metadata name read under the prefix followed by the name when a
    // prefix is given; then every registered loader extension adds its own.
    // Absent, without error, when the metadata is no dictionary or nothing was
    // found; an extension's error fails the reading.
    static NQResult<NQValue>
    applicationEntryPointPropertiesFromMetadata(const NQValue& metadata,
                                                std::optional<std::string_view> prefix = {});

    // ---- Loader extensions ----

    // Appends an extension for the life of the process (none is ignored); safe from any thread.
    static void
    registerApplicationModelLoaderExtension(std::shared_ptr<NQApplicationModelLoaderExtension> extension);
    // The extensions registered, in order, as one consistent snapshot.
    static std::shared_ptr<const std::vector<std::shared_ptr<NQApplicationModelLoaderExtension>>>
    applicationModelLoaderExtensions();
    // Forgets every extension (for tests).
    static void resetApplicationModelLoaderExtensionsForTesting();

    // ---- Embedded and default applications (NQApplication+Embedded.cpp) ----

    // Keys of the standard user defaults.
    struct UserDefautsKeys {
        // The server address the user set for the embedded application.
        static constexpr std::string_view embeddedApplicationStoredServerURLString = "server_address_preference";
        // The embedded application's main entry point, as an object reference.
        static constexpr std::string_view embeddedApplicationEntryPoint = "server_main_entry_point_preference";
        // When set, the model manager discards the cached model files and clears it.
        static constexpr std::string_view embeddedApplicationAdvancedResetFlag = "advanced_reset_preference";
    };
    // Keys of the main bundle's information property list.
    struct MainBundleInfoKeys {
        static constexpr std::string_view embeddedApplicationServerURLString = "NQDefaultServerAddress";
        // Its presence marks a bundle with an embedded application.
        static constexpr std::string_view embeddedApplicationEntryPoint = "NQDefaultServerMainEntryPoint";
        // For the host; not read by the library.
        static constexpr std::string_view embeddedApplicationEntryPoint_iPad = "NQDefaultServerMainIpadEntryPoint";
    };

    // Computed once: the bundle names an embedded application's main entry
    // point, and the process is neither the prototyping host nor a super app
    // without an embedded application.
    static bool hasEmbeddedApp();
    // Computed once: the bundle's "NQDefaultServerAddress", or the empty string.
    static std::string embeddedApplicationDefaultServerAddress();
    // The user's "server_address_preference"; none without an embedded
    // application. Writing (none removes it) is only for a bundle with an
    // embedded application; otherwise the write is refused and reported.
    static std::optional<std::string> embeddedApplicationStoredServerURLString();
    static void setEmbeddedApplicationStoredServerURLString(const std::optional<std::string>& serverURLString);
    // A new embedded application: the stored server address when it is a
    // valid http or https URL, else the bundle's default address; the main
    // entry point from "server_main_entry_point_preference". None (with an
    // error logged) when there is no embedded application or that preference
    // is missing, unreadable or of another object type.
    static std::shared_ptr<NQDefaultApplication> embeddedApplication();
    // The application to run: the current mini-program, else the embedded
    // application, else an empty default application. Never none.
    static std::shared_ptr<NQApplicationDescriptor> defaultApplication();
    // Forgets the values computed once (for tests).
    static void resetEmbeddedApplicationForTesting();
};
