/*
 * Decides which application a process starts with, and manages the one described by the main
 * bundle. Whether the bundle embeds an application, and its default server address, are computed
 * once and kept; the stored address and the entry-point preference are read from user defaults on
 * every call. defaultApplication ties it together: a mini program first, then the embedded
 * application, then a plain default one. Tests that change the bundle must call the reset function
 * so that both kept values are computed again.
 */
#include "NQObjectsModel/application/NQApplication.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/defaults/NQUserDefaults.h"
#include "NQFoundation/services/NQLog.h"
#include "NQFoundation/threading/NQComputedOnce.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/application/NQMiniProgramApplication.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"


namespace {

// A function-local static, so the holder is created at first use and does not depend on the
// initialisation order of other files.
NQComputedOnce<bool>& hasEmbeddedAppValue() {
    static NQComputedOnce<bool> value;
    return value;
}

NQComputedOnce<std::string>& defaultServerAddressValue() {
    static NQComputedOnce<std::string> value;
    return value;
}

using EntryPointMaker = std::shared_ptr<NQApplicationEntryPoint> (*)(std::string name);

// Gives the different entry-point classes one function signature, so that their makers can sit in
// a table. The new entry point starts with a null NQValue as its second argument.
template <typename EntryPoint> std::shared_ptr<NQApplicationEntryPoint> makeEntryPoint(std::string name) {
    return std::make_shared<EntryPoint>(std::move(name), NQValue());
}

// The object types an embedded application's main entry point may have.
constexpr std::pair<std::string_view, EntryPointMaker> embeddedEntryPointMakers[] = {
    {NQObjectTypeIdentifierDashboard, makeEntryPoint<NQApplicationEntryPoint_Menu>},
    {NQObjectTypeIdentifierWorkWith, makeEntryPoint<NQApplicationEntryPoint_WorkWith>},
    {NQObjectTypeIdentifierPanel, makeEntryPoint<NQApplicationEntryPoint_WorkWith>},
};

// Null for a type outside the table; callers must test the result before calling it. Panels and
// WorkWith objects share one entry-point class.
EntryPointMaker entryPointMakerForType(std::string_view objectTypeIdentifier) {
    for (const auto& [identifier, maker] : embeddedEntryPointMakers) {
        if (identifier == objectTypeIdentifier) {
            return maker;
        }
    }
    return nullptr;
}

} // namespace

// The entry-point key in the bundle's dictionary is tested for presence alone; its value is not
// looked at. The two exclusions come first, so such a host counts as having no embedded
// application even with the key.
bool NQApplication::hasEmbeddedApp() {
    return hasEmbeddedAppValue().get([] {
        return !NQUtilities::isZMWApp() && !NQMiniProgramsHelper::isSuperAppNonNQApp() &&
               NQBundle::mainBundle()->infoDictionary().contains(MainBundleInfoKeys::embeddedApplicationEntryPoint);
    });
}

// Empty when there is no embedded application or the bundle's value is not a string. The nested
// hasEmbeddedApp call fills a different holder from the one being computed.
std::string NQApplication::embeddedApplicationDefaultServerAddress() {
    return defaultServerAddressValue().get([]() -> std::string {
        if (!hasEmbeddedApp()) {
            return {};
        }
        const NQValue& address =
            NQBundle::mainBundle()->objectForInfoDictionaryKey(MainBundleInfoKeys::embeddedApplicationServerURLString);
        return address.isString() ? std::string(address.stringView()) : std::string();
    });
}

// None means that no usable override is stored, which leaves embeddedApplication to use the
// bundle's address.
std::optional<std::string> NQApplication::embeddedApplicationStoredServerURLString() {
    if (!hasEmbeddedApp()) {
        return std::nullopt;
    }
    NQValue stored =
        NQUserDefaults::standardUserDefaults()->objectForKey(UserDefautsKeys::embeddedApplicationStoredServerURLString);
    return stored.isString() ? std::optional<std::string>(stored.stringView()) : std::nullopt;
}

// Without an embedded application the call reports the misuse and leaves the user defaults
// untouched.
void NQApplication::setEmbeddedApplicationStoredServerURLString(const std::optional<std::string>& serverURLString) {
    if (!hasEmbeddedApp()) {
        NQUtilities::tryRecoverFatalError(
            "The embedded application's server address was set in a bundle without an embedded application.");
        return;
    }
    NQUserDefaults::standardUserDefaults()->setString(serverURLString,
                                                      UserDefautsKeys::embeddedApplicationStoredServerURLString);
}

// Builds a new application on each call, or returns null when there is nothing embedded or the
// preference cannot be used.
std::shared_ptr<NQDefaultApplication> NQApplication::embeddedApplication() {
    if (!hasEmbeddedApp()) {
        return nullptr;
    }
    std::optional<NQURL> serverURL =
        NQApplicationHelper::serverBaseURLFromString(embeddedApplicationStoredServerURLString().value_or(""));
    // A missing stored address becomes "" above and goes through the same validity test as a
    // malformed one. The bundle's address takes over in either case, and is not tested again here.
    if (!NQApplicationHelper::isValidServerBaseURL(serverURL)) {
        serverURL = NQApplicationHelper::serverBaseURLFromString(embeddedApplicationDefaultServerAddress());
    }
    auto preference =
        NQUserDefaults::standardUserDefaults()->stringForKey(UserDefautsKeys::embeddedApplicationEntryPoint);
    // A missing preference and one that does not parse as a type and a name are handled alike.
    auto reference = preference ? NQObjectHelper::parseObjectTypeAndName(*preference) : std::nullopt;
    if (!reference) {
        NQLog::logWithFormat("server_main_entry_point_preference must be valid", {});
        return nullptr;
    }
    // The type is looked up before the name is moved out of reference below.
    EntryPointMaker makeEntryPoint = entryPointMakerForType(reference->objectType);
    if (!makeEntryPoint) {
        NQLog::logWithFormat("server_main_entry_point_preference must have a valid type (%@", {reference->objectType});
        return nullptr;
    }
    auto application = std::make_shared<NQDefaultApplication>(std::move(serverURL));
    application->setEntryPoints({makeEntryPoint(std::move(reference->objectName))});
    return application;
}

// Never null on the last path: an embedded application that could not be built falls through to a
// plain one.
std::shared_ptr<NQApplicationDescriptor> NQApplication::defaultApplication() {
    if (auto miniProgramId = NQMiniProgramsHelper::currentMiniProgramId()) {
        return NQMiniProgramApplication::create(std::move(miniProgramId));
    }
    if (auto embedded = embeddedApplication()) {
        return embedded;
    }
    return std::make_shared<NQDefaultApplication>();
}

// Both holders are cleared together because the default address was computed from the embedded
// flag.
void NQApplication::resetEmbeddedApplicationForTesting() {
    hasEmbeddedAppValue().reset();
    defaultServerAddressValue().reset();
}
