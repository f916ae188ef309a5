/*
 * Normalises server base URLs and answers questions about applications: key, equality, metadata
 * version, embedded or mini-app. A server address given as text is trimmed, closed with a slash,
 * decoded and parsed, and then takes the same path as an address given as a URL, where the scheme
 * is settled. The methods keep no state of their own; those about the current version or the
 * embedded application read process-wide objects at each call.
 */
#include "NQObjectsModel/application/NQApplicationHelper.h"

#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

namespace {

// Folds only the letters A to Z, so the result does not depend on the locale and other bytes must
// match exactly. URL schemes consist of ASCII characters, which makes this sufficient for
// hasHTTPScheme.
bool equalsIgnoringASCIICase(std::string_view left, std::string_view right) {
    // For example 'H' is 72, and 72 - 65 + 97 gives 104, which is 'h'.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (lower(left[i]) != lower(right[i])) {
            return false;
        }
    }
    return true;
}

// The result is a view into the caller's characters and must not outlive them;
// serverBaseURLFromString copies it at once.
std::string_view trimmedOfBlanksAndTabs(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // For a blank, a tab, "ab" and a blank, the first kept index is 2 and the last is 3, so the
    // length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// How an absent object prints in the application key.
constexpr std::string_view absentPart = "(null)";

} // namespace

std::string NQApplicationHelper::applicationKey(const std::shared_ptr<NQApplication>& application) {
    auto entryPoint = application ? application->appEntryPoint() : nullptr;
    auto serverBaseUrl = application ? application->appServerBaseUrl() : std::nullopt;
    // The name enters the key in its own case, whereas compareApplication ignores case, so equal
    // applications can have keys that differ in the case of the name.
    std::string key = entryPoint ? entryPoint->appEntryPointName() : std::string(absentPart);
    key += '-';
    key += std::to_string(entryPoint ? static_cast<unsigned>(entryPoint->appEntryPointType()) : 0U);
    key += "::";
    key += serverBaseUrl ? serverBaseUrl->absoluteString() : std::string(absentPart);
    return key;
}

bool NQApplicationHelper::compareApplication(const std::shared_ptr<NQApplication>& application,
                                             const std::shared_ptr<NQApplication>& toApplication) {
    // When at least one is absent, the result is true only if both are, and the code below can
    // dereference both.
    if (!application || !toApplication) {
        return !application && !toApplication;
    }
    // Two absent URLs compare as equal here, and an absent one differs from any present one.
    if (application->appServerBaseUrl() != toApplication->appServerBaseUrl()) {
        return false;
    }
    auto entryPoint = application->appEntryPoint();
    auto toEntryPoint = toApplication->appEntryPoint();
    if (!entryPoint || !toEntryPoint) {
        return !entryPoint && !toEntryPoint;
    }
    if (entryPoint->appEntryPointType() != toEntryPoint->appEntryPointType()) {
        return false;
    }
    return NQString::equalsIgnoringCase(entryPoint->appEntryPointName(), toEntryPoint->appEntryPointName());
}

std::optional<NQURL> NQApplicationHelper::serverBaseURLFromString(std::string_view string) {
    std::string text(trimmedOfBlanksAndTabs(string));
    if (text.empty()) {
        return std::nullopt;
    }
    // The slash is added while the text is still encoded, and decoding leaves it in place:
    // "host%2Fapp" becomes "host%2Fapp/" and then "host/app/".
    if (!text.ends_with('/')) {
        text += '/';
    }
    // One level of escapes is removed, so "%2520" ends up as "%20".
    auto decoded = NQURL::percentDecode(text);
    if (!decoded) {
        return std::nullopt;
    }
    auto url = NQURL::URLWithString(*decoded);
    if (!url) {
        return std::nullopt;
    }
    return serverBaseURLFromURL(url);
}

std::optional<NQURL> NQApplicationHelper::serverBaseURLFromURL(const std::optional<NQURL>& url) {
    if (!url) {
        return std::nullopt;
    }
    std::string text = url->absoluteString();
    const bool endedWithSlash = text.ends_with('/');
    if (!endedWithSlash) {
        text += '/';
    }
    if (hasHTTPScheme(*url)) {
        // A URL that already ends in a slash is returned without being parsed again.
        return endedWithSlash ? url : NQURL::URLWithString(text);
    }
    constexpr std::string_view schemeSeparator = "://";
    const std::size_t separator = text.find(schemeSeparator);
    if (separator != std::string::npos) {
        text.replace(0, separator + schemeSeparator.size(), "https://");
    } else {
        text.insert(0, "https://");
    }
    // The rewritten text is parsed anew, so the result can still be none.
    return NQURL::URLWithString(text);
}

bool NQApplicationHelper::isValidServerBaseURL(const std::optional<NQURL>& url) {
    // The presence test must stand first, because the other terms dereference the URL. A trailing
    // slash is not required.
    return url && hasHTTPScheme(*url) && url->host() && !url->host()->empty();
}

bool NQApplicationHelper::hasHTTPScheme(const NQURL& url) {
    return equalsIgnoringASCIICase(url.scheme(), "https") || equalsIgnoringASCIICase(url.scheme(), "http");
}

int NQApplicationHelper::compareMetadataVersion(std::string_view version, std::string_view toVersion) {
    return NQUtilities::comparaVersionString(version, toVersion);
}

int NQApplicationHelper::compareCurrentMetadataVersionToVersion(std::string_view version) {
    auto model = NQApplicationModel::currentModel();
    // A missing model, missing settings and settings without a version all lead to the empty
    // string. The current version is the left side, so -1 means that it is older than the version
    // given.
    auto settings = model ? model->settings() : nullptr;
    std::string currentVersion = settings ? settings->version().value_or("") : std::string();
    return compareMetadataVersion(currentVersion, version);
}

bool NQApplicationHelper::isEmbeddedApplication(const std::shared_ptr<NQApplication>& application) {
    if (!NQApplication::hasEmbeddedApp() || !application) {
        return false;
    }
    if (dynamic_cast<const NQDefaultApplication*>(application.get())) {
        return true;
    }
    if (auto model = dynamic_cast<const NQApplicationModel*>(application.get())) {
        // The model's answer comes from a bit in its own flags and does not lead back to this
        // method.
        return model->isEmbeddedApplication();
    }
    return false;
}

bool NQApplicationHelper::isMiniAppApplication(const std::shared_ptr<NQApplication>& application) {
    // Only the presence of the identifier counts, not its content.
    return NQUndocumentedConfig::isMiniprogramsEnabled() && application && application->appMiniAppId().has_value();
}
