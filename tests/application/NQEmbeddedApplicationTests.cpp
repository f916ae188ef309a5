/*
 * Checks which application NQApplication hands out for a given bundle and set of user defaults.
 * Each test first builds an NQApplicationEnvironment from bundle info entries, then stores
 * preferences through its userDefaults(), and only then calls NQApplication's static functions,
 * which take no arguments and depend on that shared state. defaultApplication() gives the current
 * mini-program first and otherwise an NQDefaultApplication, which carries the same server and
 * entry point as embeddedApplication(), or none at all when nothing is embedded. The table covers
 * the combinations of bundle and preferences; the single tests after it cover caching, stored
 * addresses and mini-programs.
 */
#include "NQObjectsModel/application/NQApplication.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/application/NQMiniProgramApplication.h"
#include "NQObjectsModel/application/NQMiniProgramId.h"
#include "NQObjectsModel/application/NQUtilities+Application.h"
#include "application/NQApplicationEnvironment.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

using Info = std::vector<std::pair<std::string, NQValue>>;

// A reference is a type identifier, a hyphen and a name. The dashboard type is expected to become
// a Menu entry point, work-with and panel both become WorkWith, and a theme is well formed but
// refused as an entry point.
const std::string menuReference = std::string(NQObjectTypeIdentifierDashboard) + "-Main";
const std::string workWithReference = std::string(NQObjectTypeIdentifierWorkWith) + "-Customers";
const std::string panelReference = std::string(NQObjectTypeIdentifierPanel) + "-Home";
const std::string themeReference = std::string(NQObjectTypeIdentifierTheme) + "-Carmine";

// The NQDefaultServerMainEntryPoint entry is what makes the bundle count as having an embedded
// application. It names the menu in each table row that uses this helper, so a row expecting
// "Customers" or "Home" shows that the name comes from the user's preference and not from the
// bundle.
Info embeddedBundle(NQValue defaultAddress = NQValue::string("apps.example.com/shop")) {
    Info info{{"NQDefaultServerMainEntryPoint", NQValue::string(menuReference)}};
    // Passing NQValue() leaves the address key out of the bundle altogether, while passing an
    // integer keeps the key with a value of the wrong type. The table uses both, and both must end
    // in an application without a URL.
    if (defaultAddress) {
        info.emplace_back("NQDefaultServerAddress", std::move(defaultAddress));
    }
    return info;
}

// One row of the table: the bundle and preferences going in, and the application and log message
// expected to come out.
struct EmbeddedCase {
    const char* name;
    Info info;
    // With no value the preference is not written at all, which differs from the blank string that
    // another row stores.
    std::optional<std::string> storedAddress;   // "server_address_preference"
    std::optional<std::string> entryPointPreference; // "server_main_entry_point_preference"
    // Whether embeddedApplication() gives an object. When false, the three expectations that
    // follow are not compared, so the refused rows just fill them with Menu and an empty name.
    bool available;
    // No value here together with available set to true means that the application exists but has
    // no server address.
    std::optional<std::string> serverURL;
    NQApplicationEntryPointType entryPointType;
    const char* entryPointName;
    const char* loggedError; // none: nothing logged
};

class NQEmbeddedApplicationChoice : public testing::TestWithParam<EmbeddedCase> {};

// Runs one row: preferences go in first, then both applications are built, then the log is read.
// The embedded and the default application are compared with the same expectations, so the two
// ways of getting an application cannot drift apart.
TEST_P(NQEmbeddedApplicationChoice, ComesFromTheBundleAndTheUserDefaults) {
    const EmbeddedCase& example = GetParam();
    NQApplicationEnvironment environment(example.info);
    // Created after the environment, so it is also destroyed before it. The messages read below
    // therefore belong to the preference writes and the two application calls, not to the
    // construction of the environment.
    NQScopedRecordingLogger log;
    if (example.storedAddress) {
        environment.userDefaults()->setString(example.storedAddress, "server_address_preference");
    }
    if (example.entryPointPreference) {
        environment.userDefaults()->setString(example.entryPointPreference, "server_main_entry_point_preference");
    }

    // Both calls happen while messages are being recorded, so an error may be logged more than
    // once. That is why the check below searches for the message and does not count messages.
    auto embedded = NQApplication::embeddedApplication();
    auto chosen = NQApplication::defaultApplication();
    ASSERT_TRUE(chosen);
    // The default application is never null here, even in the refused rows; the identifier and the
    // maximum version below are likewise the same whether or not something is embedded.
    ASSERT_TRUE(std::dynamic_pointer_cast<NQDefaultApplication>(chosen));
    EXPECT_EQ(chosen->appUUID(), "12345678-1234-1234-1234-123456789012");
    EXPECT_EQ(chosen->appVersion(), std::numeric_limits<uint64_t>::max());
    // A refused row gives no embedded application, but the default application still exists as an
    // empty shell: no URL, no entry points, and a null current entry point that callers have to
    // expect.
    if (!example.available) {
        EXPECT_FALSE(embedded);
        EXPECT_FALSE(chosen->appServerBaseUrl());
        EXPECT_TRUE(chosen->entryPoints().empty());
        EXPECT_FALSE(chosen->appEntryPoint());
    } else {
        ASSERT_TRUE(embedded);
        // The cast gives both pointers one static type, which the braced list needs for its
        // element type to be deduced.
        for (const auto& application : {std::static_pointer_cast<NQApplicationDescriptor>(embedded), chosen}) {
            // A missing URL is turned into an empty optional, so that a row expecting none can be
            // compared without dereferencing a null result.
            EXPECT_EQ(application->appServerBaseUrl() ? std::optional(application->appServerBaseUrl()->absoluteString())
                                                      : std::nullopt,
                      example.serverURL);
            ASSERT_EQ(application->entryPoints().size(), 1U);
            auto entryPoint = application->appEntryPoint();
            ASSERT_TRUE(entryPoint);
            EXPECT_EQ(entryPoint->appEntryPointType(), example.entryPointType);
            EXPECT_EQ(entryPoint->appEntryPointName(), example.entryPointName);
            EXPECT_FALSE(entryPoint->appEntryPointProperties());
        }
    }
    auto messages = log->messages();
    if (example.loggedError) {
        // The recorded messages are compared by their whole text, so any change in the wording of
        // these errors has to be made in the table too.
        EXPECT_NE(std::find(messages.begin(), messages.end(), example.loggedError), messages.end())
            << (messages.empty() ? "(nothing logged)" : messages.front());
    } else {
        // GoogleTest evaluates the streamed part only when the expectation fails, so front() is
        // not called on an empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NQEmbeddedApplicationChoice,
    testing::Values(
        EmbeddedCase{"StoredAddressWins", embeddedBundle(), "https://mine.example.com/shop", menuReference, true,
                     "https://mine.example.com/shop/", NQApplicationEntryPointType::Menu, "Main", nullptr},
        EmbeddedCase{"StoredAddressIsNormalised", embeddedBundle(), "  mine.example.com/shop\t", workWithReference,
                     true, "https://mine.example.com/shop/", NQApplicationEntryPointType::WorkWith, "Customers",
                     nullptr},
        EmbeddedCase{"NoStoredAddressUsesTheBundlesNormalised", embeddedBundle(), std::nullopt, panelReference, true,
                     "https://apps.example.com/shop/", NQApplicationEntryPointType::WorkWith, "Home", nullptr},
        EmbeddedCase{"InvalidStoredAddressUsesTheBundles", embeddedBundle(), "https:///no-host", menuReference, true,
                     "https://apps.example.com/shop/", NQApplicationEntryPointType::Menu, "Main", nullptr},
        EmbeddedCase{"BlankStoredAddressUsesTheBundles", embeddedBundle(), "   ", menuReference, true,
                     "https://apps.example.com/shop/", NQApplicationEntryPointType::Menu, "Main", nullptr},
        EmbeddedCase{"NoAddressAnywhereGivesNoURL", embeddedBundle(NQValue()), std::nullopt, menuReference, true,
                     std::nullopt, NQApplicationEntryPointType::Menu, "Main", nullptr},
        EmbeddedCase{"BundleAddressThatIsNoStringGivesNoURL", embeddedBundle(NQValue::integer(8080)), std::nullopt,
                     menuReference, true, std::nullopt, NQApplicationEntryPointType::Menu, "Main", nullptr},
        EmbeddedCase{"NoEntryPointPreference", embeddedBundle(), "https://mine.example.com/", std::nullopt, false,
                     std::nullopt, NQApplicationEntryPointType::Menu, "", "server_main_entry_point_preference must be valid"},
        EmbeddedCase{"UnreadableEntryPointPreference", embeddedBundle(), std::nullopt, "Main", false, std::nullopt,
                     NQApplicationEntryPointType::Menu, "", "server_main_entry_point_preference must be valid"},
        EmbeddedCase{"EntryPointPreferenceOfAnotherType", embeddedBundle(), std::nullopt, themeReference, false,
                     std::nullopt, NQApplicationEntryPointType::Menu, "",
                     "server_main_entry_point_preference must have a valid type (c804fdbd-7c0b-440d-8527-4316c92649a6"},
        EmbeddedCase{"IdentifierCaseMatters", embeddedBundle(), std::nullopt,
                     "9BDCC055-174E-4AF6-96CB-A2CEEF6C5F09-Main", false, std::nullopt,
                     NQApplicationEntryPointType::Menu, "",
                     "server_main_entry_point_preference must have a valid type (9BDCC055-174E-4AF6-96CB-A2CEEF6C5F09"},
        EmbeddedCase{"NoEmbeddedApplicationInTheBundle", Info{{"NQDefaultServerAddress", NQValue::string("x.com")}},
                     "https://mine.example.com/", menuReference, false, std::nullopt,
                     NQApplicationEntryPointType::Menu, "", nullptr},
        EmbeddedCase{"SuperAppWithoutEmbeddedApplication", Info{{"NQMiniprogramsEnabled", NQValue::boolean(true)}},
                     "https://mine.example.com/", menuReference, false, std::nullopt,
                     NQApplicationEntryPointType::Menu, "", nullptr}),
    [](const testing::TestParamInfo<EmbeddedCase>& info) { return std::string(info.param.name); });

// The entry point is fixed when the application is built: changing the preference affects the next
// call, while the first object keeps "Main". Code holding an application must ask again to see new
// preferences.
TEST(NQEmbeddedApplication, EveryCallBuildsANewApplicationFromTheCurrentDefaults) {
    NQApplicationEnvironment environment(embeddedBundle());
    environment.userDefaults()->setString(menuReference, "server_main_entry_point_preference");
    auto first = NQApplication::embeddedApplication();
    environment.userDefaults()->setString(workWithReference, "server_main_entry_point_preference");
    auto second = NQApplication::embeddedApplication();
    ASSERT_TRUE(first && second);
    // Compares the shared pointers, so this checks that there are two objects, not that their
    // contents differ.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->appEntryPoint()->appEntryPointName(), "Main");
    EXPECT_EQ(second->appEntryPoint()->appEntryPointName(), "Customers");
}

TEST(NQEmbeddedApplication, PrototypingHostHasNoEmbeddedApplication) {
    NQApplicationEnvironment environment(embeddedBundle());
    // Set before the first hasEmbeddedApp() call because that answer is kept once computed. The
    // flag outweighs the bundle, which does name an entry point and an address.
    NQUtilities::setIsZMWApp(true);
    EXPECT_FALSE(NQApplication::hasEmbeddedApp());
    EXPECT_EQ(NQApplication::embeddedApplicationDefaultServerAddress(), "");
}

// Enabling mini-programs does not take away an embedded application that the bundle declares.
TEST(NQEmbeddedApplication, SuperAppWithItsOwnEmbeddedApplicationHasOne) {
    Info info = embeddedBundle();
    info.emplace_back("NQMiniprogramsEnabled", NQValue::boolean(true));
    NQApplicationEnvironment environment(info);
    EXPECT_TRUE(NQApplication::hasEmbeddedApp());
    // This is the address as the bundle spells it, without scheme or final slash; only the URL of
    // a built application is normalised.
    EXPECT_EQ(NQApplication::embeddedApplicationDefaultServerAddress(), "apps.example.com/shop");
}

TEST(NQEmbeddedApplication, HasEmbeddedAppIsComputedOnce) {
    NQApplicationEnvironment environment(embeddedBundle());
    EXPECT_TRUE(NQApplication::hasEmbeddedApp());
    // The new main bundle has an empty dictionary, so a fresh computation would give false. The
    // next line still expects true, and only the reset makes the change visible. A test that swaps
    // the bundle after asking needs the same reset.
    NQBundle::setMainBundle(NQBundle::bundleWithInfoDictionary(environment.folder(), NQValue::dictionary({})));
    EXPECT_TRUE(NQApplication::hasEmbeddedApp());
    NQApplication::resetEmbeddedApplicationForTesting();
    EXPECT_FALSE(NQApplication::hasEmbeddedApp());
}

TEST(NQEmbeddedApplication, StoredServerAddressIsReadAndWrittenInTheUserDefaults) {
    NQApplicationEnvironment environment(embeddedBundle());
    EXPECT_FALSE(NQApplication::embeddedApplicationStoredServerURLString());
    NQApplication::setEmbeddedApplicationStoredServerURLString("https://mine.example.com/");
    EXPECT_EQ(environment.userDefaults()->stringForKey("server_address_preference"), "https://mine.example.com/");
    EXPECT_EQ(NQApplication::embeddedApplicationStoredServerURLString(), "https://mine.example.com/");
    // Writing no value removes the key, so a later read finds it absent and not an empty string.
    NQApplication::setEmbeddedApplicationStoredServerURLString(std::nullopt);
    EXPECT_TRUE(environment.userDefaults()->objectForKey("server_address_preference").isAbsent());
    // A number under the address key reads as no stored address; it is not converted to the text
    // "3".
    environment.userDefaults()->setInteger(3, "server_address_preference");
    EXPECT_FALSE(NQApplication::embeddedApplicationStoredServerURLString());
}

// The default environment declares no embedded application. An address already in the user
// defaults is then not reported, and a write must leave it as it was.
TEST(NQEmbeddedApplication, StoredServerAddressWithoutEmbeddedApplicationIsNoneAndAWriteIsRefused) {
    NQApplicationEnvironment environment;
    environment.userDefaults()->setString("https://mine.example.com/", "server_address_preference");
    EXPECT_FALSE(NQApplication::embeddedApplicationStoredServerURLString());

    std::vector<std::string> reports;
    {
        // The handler collects the fatal error so that the test can go on after it. The inner
        // block keeps it in place for this one call only.
        NQScopedFatalErrorHandler handler(
            [&reports](std::string_view message) { reports.emplace_back(message); });
        NQApplication::setEmbeddedApplicationStoredServerURLString("https://other.example.com/");
    }
    // Exactly one report is expected, and the old address below must survive: the refusal happens
    // before anything is written.
    EXPECT_EQ(reports.size(), 1U);
    EXPECT_EQ(environment.userDefaults()->stringForKey("server_address_preference"), "https://mine.example.com/");
}

TEST(NQDefaultApplicationChoice, CurrentMiniProgramComesFirst) {
    Info info = embeddedBundle();
    info.emplace_back("NQMiniprogramsEnabled", NQValue::boolean(true));
    NQApplicationEnvironment environment(info);
    // This preference makes the embedded application available as well, so the mini-program wins
    // against a real alternative and not just because there is nothing else to choose.
    environment.userDefaults()->setString(menuReference, "server_main_entry_point_preference");
    NQMiniProgramsHelper::setCurrentMiniProgramId(NQMiniProgramId::create(
        *NQURL::URLWithString("https://mini.example.com/"), "Start", NQApplicationEntryPointType::WorkWith));
    auto chosen = std::dynamic_pointer_cast<NQMiniProgramApplication>(NQApplication::defaultApplication());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->appServerBaseUrl()->absoluteString(), "https://mini.example.com/");
    EXPECT_EQ(chosen->appEntryPoint()->appEntryPointName(), "Start");
    EXPECT_EQ(chosen->appEntryPoint()->appEntryPointType(), NQApplicationEntryPointType::WorkWith);

    // Clearing the current mini-program brings the choice back to the default application at once,
    // without any reset.
    NQMiniProgramsHelper::setCurrentMiniProgramId(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<NQDefaultApplication>(NQApplication::defaultApplication()));
}

// Setting a current mini-program in a bundle that does not enable them has no effect: the id reads
// back as null, so defaultApplication() cannot pick it.
TEST(NQDefaultApplicationChoice, WithMiniProgramsDisabledACurrentMiniProgramIsNeverSet) {
    NQApplicationEnvironment environment(embeddedBundle());
    NQMiniProgramsHelper::setCurrentMiniProgramId(NQMiniProgramId::create(
        *NQURL::URLWithString("https://mini.example.com/"), "Start", NQApplicationEntryPointType::Menu));
    EXPECT_FALSE(NQMiniProgramsHelper::currentMiniProgramId());
    EXPECT_FALSE(optionalIsMiniProgramActive());
    EXPECT_FALSE(std::dynamic_pointer_cast<NQMiniProgramApplication>(NQApplication::defaultApplication()));
}

} // namespace
