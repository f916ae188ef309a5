#pragma once

#include "NQFoundation/net/NQURL.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQApplication;
class NQURLRequest;
class NQURLRequestExtension;
class NQValue;

// Class-level operations on applications: the identity key and comparison,
// server base URLs (normalisation and validity), metadata versions, and
// whether an application is the embedded one or a mini-app.
class NQApplicationHelper {
public:
    NQApplicationHelper() = delete;

    // The main entry point's name, "-", its type as a decimal number, "::" and
    // the server base URL's absolute string. A missing part prints as "(null)",
    // the type of a missing entry point as 0.
    static std::string applicationKey(const std::shared_ptr<NQApplication>& application);
    // Same server base URL (both none counts), same main entry-point type and
    // the same name without regard to case (both none counts); two absent
    // applications are equal, one absent one is not.
    static bool compareApplication(const std::shared_ptr<NQApplication>& application,
                                   const std::shared_ptr<NQApplication>& toApplication);

    // The text trimmed of blanks and tabs at both ends, ending in "/",
    // percent-decoded and parsed, then given to serverBaseURLFromURL. None
    // for an empty text, a malformed escape or a text that does not parse.
    static std::optional<NQURL> serverBaseURLFromString(std::string_view string);
    // An http or https URL ending in "/" as it is; another http or https URL
    // with "/" appended; any other URL with its scheme (everything up to the
    // first "://") replaced by "https://", or "https://" put in front when it
    // has none, and "/" appended.
    static std::optional<NQURL> serverBaseURLFromURL(const std::optional<NQURL>& url);
    // An http or https URL (scheme without regard to case) with a non-empty host.
    static bool isValidServerBaseURL(const std::optional<NQURL>& url);
    // Whether the URL's scheme is "http" or "https", without regard to case.
    static bool hasHTTPScheme(const NQURL& url);

    // -1, 0 or 1 as the first version is before, equal to or after the second.
    static int compareMetadataVersion(std::string_view version, std::string_view toVersion);
    // The current application model's settings version (the empty string
    // when there is none) against the version given.
    static int compareCurrentMetadataVersionToVersion(std::string_view version);

    // False without an embedded application in the bundle; true for a default
    // application (NQDefaultApplication or a subclass); an application model
    // answers its own flag; false for any other application.
    static bool isEmbeddedApplication(const std::shared_ptr<NQApplication>& application);
    // While mini-programs are enabled, whether the application answers a mini-app identifier.
    static bool isMiniAppApplication(const std::shared_ptr<NQApplication>& application);

    // ---- Requests to the application server (application/NQApplicationHelper+RequestHeaders.cpp) ----
    // The client-information fields, in their fixed order ("Lumaris-Agent",
    // "DeviceId", ... "NQAppVersionName"), each only when it has a value. They
    // describe the device, so they go only to the current application's server:
    // a request to any other origin (scheme, host and port) gets none.
    static void setClientInfoHeaders(NQURLRequest& request);
    // The standard request: no locally cached data, "Content-Type"
    // application/json, "Accept-Encoding" gzip, the current language and
    // style object, the client information, then every registered extension
    // in registration order with the options.
    static NQURLRequest requestWithURL(const NQURL& url, const NQValue& options);
    static NQURLRequest requestWithURL(const NQURL& url);
    // Extensions stay for the life of the process; there is no removal.
    static void registerURLRequestExtension(std::shared_ptr<NQURLRequestExtension> extension);
    // Forgets every extension (for tests).
    static void resetURLRequestExtensionsForTesting();
    // Whether the URL has the scheme, host and port of the current application's server base URL.
    static bool isApplicationServerURL(const NQURL& url);
};
