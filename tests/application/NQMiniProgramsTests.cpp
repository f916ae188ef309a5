/*
 * Checks how mini-programs are identified, turned into applications and given folders on disk. An
 * NQMiniProgramId combines services URL, entry point name and type; an NQMiniAppProgramId takes
 * them from a provisioning record; and NQMiniProgramApplication is built from either.
 * NQMiniProgramsHelper holds the current id and works out the provisioning server, URLs and
 * folders from the bundle, so tests that use it build an environment first, while the tests of ids
 * and applications need none.
 */
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"

#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQMiniAppProgramId.h"
#include "NQObjectsModel/application/NQMiniProgramApplication.h"
#include "NQObjectsModel/application/NQMiniProgramId.h"
#include "NQObjectsModel/application/NQUtilities+Application.h"
#include "application/NQApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

using Info = std::vector<std::pair<std::string, NQValue>>;

// The result is dereferenced without a check, so it may only be given text that parses as a URL.
NQURL url(std::string_view text) { return *NQURL::URLWithString(text); }

std::shared_ptr<NQMiniProgramId> programId(std::string_view services, std::string name,
                                           NQApplicationEntryPointType type = NQApplicationEntryPointType::WorkWith) {
    return NQMiniProgramId::create(url(services), std::move(name), type);
}

// Builds the record directly, without decoding. That skips the check that refuses negative
// versions, which a test below needs in order to get a record with version -1.
NQMiniAppInformation record(std::string entryPoint, int64_t version = 9) {
    return NQMiniAppInformation("com.example.shop", "Shop", "", std::nullopt, url("https://cdn.example.com/shop.nqqv"),
                                std::move(entryPoint), url("https://shop.example.com/services/"), "sig", version,
                                std::nullopt, std::nullopt);
}

const Info superApp = {{"NQMiniprogramsEnabled", NQValue::boolean(true)}};

// The comparison does not normalise anything: a final slash or a different first letter makes
// another mini-program, even if both addresses would lead to the same server.
TEST(NQMiniProgramId, EqualityTakesNameURLAndTypeAsWritten) {
    auto id = programId("https://mini.example.com/app", "Start");
    EXPECT_TRUE(id->isEqual(*programId("https://mini.example.com/app", "Start")));
    EXPECT_FALSE(id->isEqual(*programId("https://mini.example.com/app/", "Start")));
    EXPECT_FALSE(id->isEqual(*programId("https://mini.example.com/app", "start")));
    EXPECT_FALSE(id->isEqual(*programId("https://mini.example.com/app", "Start", NQApplicationEntryPointType::Menu)));
}

TEST(NQMiniProgramId, HashIsAFixedFunctionOfItsFields) {
    // Fixed values: the hash names a mini-program's cached model across restarts and builds.
    EXPECT_EQ(programId("https://mini.example.com/", "Start")->hash(), 9113728554430569816);
    // Only the type differs from the line above, so the type has to be part of the hash.
    EXPECT_EQ(programId("https://mini.example.com/", "Start", NQApplicationEntryPointType::Menu)->hash(),
              9113729653942198027);
    EXPECT_NE(programId("https://mini.example.com/", "Start")->hash(),
              programId("https://mini.example.com/S", "tart")->hash());
}

TEST(NQMiniProgramId, DescriptionListsTheFields) {
    EXPECT_EQ(programId("https://mini.example.com/", "Start", NQApplicationEntryPointType::Menu)->description(),
              "<<NQMiniProgramId>\nentryPointName: Start\nentryPointType: menu\nservicesURL: https://mini.example.com/");
    EXPECT_NE(programId("https://mini.example.com/", "Start")->description().find("entryPointType: workWith"),
              std::string::npos);
}

// A record's EntryPoint string and what should be read from it; the name is compared only when a
// type is expected.
struct RecordEntryPointCase {
    const char* name;
    std::string entryPoint;
    std::optional<NQApplicationEntryPointType> type; // none: no program id
    const char* entryPointName;
};

class NQMiniAppProgramIdFromRecord : public testing::TestWithParam<RecordEntryPointCase> {};

// An entry point that cannot be used gives a null id and not an id with default values. Otherwise
// the URL comes from the record's ServicesURL, and the record itself stays reachable through
// miniAppInfo().
TEST_P(NQMiniAppProgramIdFromRecord, TakesTheEntryPointOfAMenuOrPanel) {
    auto id = NQMiniAppProgramId::create(record(GetParam().entryPoint));
    if (!GetParam().type) {
        EXPECT_FALSE(id);
        return;
    }
    ASSERT_TRUE(id);
    EXPECT_EQ(id->entryPointType(), *GetParam().type);
    EXPECT_EQ(id->entryPointName(), GetParam().entryPointName);
    EXPECT_EQ(id->servicesURL().absoluteString(), "https://shop.example.com/services/");
    EXPECT_EQ(id->miniAppInfo().id(), "com.example.shop");
}

// Panel and work-with both become WorkWith. Three forms are refused: a theme, which is a readable
// reference of the wrong type; "MainMenu", which has no type identifier; and a dashboard
// identifier followed by a hyphen and no name.
INSTANTIATE_TEST_SUITE_P(
    Table, NQMiniAppProgramIdFromRecord,
    testing::Values(
        RecordEntryPointCase{"Menu", std::string(NQObjectTypeIdentifierDashboard) + "-MainMenu",
                             NQApplicationEntryPointType::Menu, "MainMenu"},
        RecordEntryPointCase{"WorkWith", std::string(NQObjectTypeIdentifierWorkWith) + "-WWCustomer",
                             NQApplicationEntryPointType::WorkWith, "WWCustomer"},
        RecordEntryPointCase{"Panel", std::string(NQObjectTypeIdentifierPanel) + "-Home",
                             NQApplicationEntryPointType::WorkWith, "Home"},
        RecordEntryPointCase{"Theme", std::string(NQObjectTypeIdentifierTheme) + "-Carmine", std::nullopt, ""},
        RecordEntryPointCase{"NoReference", "MainMenu", std::nullopt, ""},
        RecordEntryPointCase{"NoName", std::string(NQObjectTypeIdentifierDashboard) + "-", std::nullopt, ""}),
    [](const testing::TestParamInfo<RecordEntryPointCase>& info) { return std::string(info.param.name); });

// The id's type decides the class of the single entry point, here the menu one, and its name
// doubles as the application's name. A null id gives a null application, so the result has to be
// checked.
TEST(NQMiniProgramApplication, IsMadeFromTheProgramId) {
    auto application = NQMiniProgramApplication::create(programId("https://mini.example.com/", "Start",
                                                                   NQApplicationEntryPointType::Menu));
    ASSERT_TRUE(application);
    EXPECT_EQ(application->appServerBaseUrl()->absoluteString(), "https://mini.example.com/");
    ASSERT_EQ(application->entryPoints().size(), 1U);
    EXPECT_TRUE(std::dynamic_pointer_cast<NQApplicationEntryPoint_Menu>(application->appEntryPoint()));
    EXPECT_EQ(application->appName(), "Start");
    EXPECT_EQ(application->mainEntryPointIndex(), 0U);
    EXPECT_FALSE(NQMiniProgramApplication::create(nullptr));
}

// Without a provisioning record there is no identifier to use, so the hash is written in decimal:
// the value expected here is the one fixed for the same id in the hash test above. A change to the
// hash therefore changes the identity of these applications.
TEST(NQMiniProgramApplication, APlainMiniProgramIsKnownByTheDecimalHashOfItsId) {
    auto id = programId("https://mini.example.com/", "Start");
    auto application = NQMiniProgramApplication::create(id);
    EXPECT_EQ(application->appUUID(), "9113728554430569816");
    EXPECT_FALSE(application->appMiniAppId());
    EXPECT_FALSE(application->appVersion());
    EXPECT_EQ(NQMiniProgramApplication::create(programId("https://a.example.com/", "X"))->appUUID(),
              std::to_string(programId("https://a.example.com/", "X")->hash()));
}

// With a record, its Id serves as both the application's identifier and its mini-app id, and the
// hash is not used.
TEST(NQMiniProgramApplication, AMiniAppIsKnownByItsRecord) {
    auto application = NQMiniProgramApplication::create(
        NQMiniAppProgramId::create(record(std::string(NQObjectTypeIdentifierPanel) + "-Home", 12)));
    EXPECT_EQ(application->appUUID(), "com.example.shop");
    EXPECT_EQ(application->appMiniAppId(), "com.example.shop");
    EXPECT_EQ(application->appVersion(), 12U);
    EXPECT_EQ(application->appServerBaseUrl()->absoluteString(), "https://shop.example.com/services/");

    // The version is unsigned in the application. Converting -1 would give 18446744073709551615,
    // the same value the default application reports, so a negative version has to become no
    // version.
    auto negative = NQMiniProgramApplication::create(
        NQMiniAppProgramId::create(record(std::string(NQObjectTypeIdentifierPanel) + "-Home", -1)));
    EXPECT_FALSE(negative->appVersion());
}

TEST(NQMiniProgramsHelper, CurrentMiniProgramIsKeptOnlyWhileEnabled) {
    NQApplicationEnvironment environment(superApp);
    auto id = programId("https://mini.example.com/", "Start");
    NQMiniProgramsHelper::setCurrentMiniProgramId(id);
    // Compares pointers: the helper hands back the very object it was given and not an equal copy.
    EXPECT_EQ(NQMiniProgramsHelper::currentMiniProgramId(), id);
    EXPECT_TRUE(optionalIsMiniProgramActive());
    NQMiniProgramsHelper::setCurrentMiniProgramId(nullptr);
    EXPECT_FALSE(NQMiniProgramsHelper::currentMiniProgramId());
    EXPECT_FALSE(optionalIsMiniProgramActive());
}

// Bundle entries and the kind of super app they describe. Both flags are false when mini-programs
// are disabled, and no row has both true.
struct SuperAppCase {
    const char* name;
    Info info;
    bool nqApp;
    bool nonNQApp;
    std::optional<std::string> provisioningServer;
};

class NQMiniProgramsHelperSuperApp : public testing::TestWithParam<SuperAppCase> {};

TEST_P(NQMiniProgramsHelperSuperApp, KindAndProvisioningServerComeFromTheBundle) {
    NQApplicationEnvironment environment(GetParam().info);
    EXPECT_EQ(NQMiniProgramsHelper::isSuperAppNQApp(), GetParam().nqApp);
    EXPECT_EQ(NQMiniProgramsHelper::isSuperAppNonNQApp(), GetParam().nonNQApp);
    auto server = NQMiniProgramsHelper::provisioningServerBaseURL();
    // Both sides are optionals, so a missing server is compared like any other result and not
    // dereferenced.
    EXPECT_EQ(server ? std::optional(server->absoluteString()) : std::nullopt, GetParam().provisioningServer);
}

const NQValue enabled = NQValue::boolean(true);

INSTANTIATE_TEST_SUITE_P(
    Table, NQMiniProgramsHelperSuperApp,
    testing::Values(
        SuperAppCase{"Disabled",
                     {{"NQDefaultServerMainEntryPoint", NQValue::string("x")},
                      {"NQSuperAppProvisioningURL", NQValue::string("https://p.example.com/")}},
                     false, false, std::nullopt},
        SuperAppCase{"WithEmbeddedApplication",
                     {{"NQMiniprogramsEnabled", enabled}, {"NQDefaultServerMainEntryPoint", NQValue::string("x")}},
                     true, false, std::nullopt},
        SuperAppCase{"SuperAppKeyWins",
                     {{"NQMiniprogramsEnabled", enabled},
                      {"NQSuperAppProvisioningURL", NQValue::string(" p.example.com/store ")},
                      {"NQMiniprogramsProvisioningURL", NQValue::string("https://other.example.com/")}},
                     false, true, "https://p.example.com/store/"},
        SuperAppCase{"OlderKeyWhenTheOtherIsAbsent",
                     {{"NQMiniprogramsEnabled", enabled},
                      {"NQMiniprogramsProvisioningURL", NQValue::string("https://other.example.com")}},
                     false, true, "https://other.example.com/"},
        SuperAppCase{"SuperAppKeyThatIsNoStringGivesNone",
                     {{"NQMiniprogramsEnabled", enabled},
                      {"NQSuperAppProvisioningURL", NQValue::integer(1)},
                      {"NQMiniprogramsProvisioningURL", NQValue::string("https://other.example.com/")}},
                     false, true, std::nullopt}),
    [](const testing::TestParamInfo<SuperAppCase>& info) { return std::string(info.param.name); });

struct URLStringCase {
    const char* string;
    // No value means that the string must not give a URL.
    std::optional<std::string> resolved;
};

class NQMiniProgramsHelperURLString : public testing::TestWithParam<URLStringCase> {};

TEST_P(NQMiniProgramsHelperURLString, ResolvesAgainstTheProvisioningServer) {
    NQApplicationEnvironment environment(
        {{"NQMiniprogramsEnabled", enabled}, {"NQSuperAppProvisioningURL", NQValue::string("https://p.example.com/store")}});
    auto resolved = NQMiniProgramsHelper::miniAppURLFromString(GetParam().string);
    EXPECT_EQ(resolved ? std::optional(resolved->absoluteString()) : std::nullopt, GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NQMiniProgramsHelperURLString,
    testing::Values(URLStringCase{"HTTPS://CDN.example.com/a.png", "HTTPS://CDN.example.com/a.png"},
                    URLStringCase{"http://cdn.example.com/a.png", "http://cdn.example.com/a.png"},
                    URLStringCase{"images/a.png", "https://p.example.com/store/images/a.png"},
                    URLStringCase{"/images/a.png", "https://p.example.com/images/a.png"},
                    URLStringCase{"ftp://cdn.example.com/a.png", "ftp://cdn.example.com/a.png"},
                    URLStringCase{"", std::nullopt},
                    URLStringCase{"not a url", std::nullopt}));

// A relative string has nothing to be resolved against and gives none, while an absolute one does
// not need the server.
TEST(NQMiniProgramsHelperURLString, WithoutAProvisioningServerOnlyAbsoluteHTTPURLsResolve) {
    NQApplicationEnvironment environment(superApp);
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppURLFromString("images/a.png"));
    EXPECT_TRUE(NQMiniProgramsHelper::miniAppURLFromString("https://cdn.example.com/a.png"));
}

TEST(NQMiniProgramsHelperFolders, AreTheMiniAppsFolderUnderEachDirectoryOfTheStorageService) {
    NQApplicationEnvironment environment(superApp);
    auto caches = NQMiniProgramsHelper::miniAppsCachesDirectoryURL();
    ASSERT_TRUE(caches);
    // The final slash in "NQMiniApps/" survives lexically_normal(), and paths with and without it
    // compare as different. The expected path therefore has to be written in its directory form.
    EXPECT_EQ(caches->filePath(), (environment.cachesFolder() / "NQMiniApps/").lexically_normal());
    auto documents = NQMiniProgramsHelper::miniAppsDocumentsDirectoryURL();
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->lastPathComponent(), "NQMiniApps");
    ASSERT_TRUE(NQMiniProgramsHelper::miniAppsApplicationSupportDirectoryURL());

    auto shop = NQMiniProgramsHelper::miniAppCacheURL("com.example.shop");
    // The result has two layers: the outer one fails when the identifier is refused, the inner one
    // is empty when there is no folder to give. Both have to be checked before the URL is used.
    ASSERT_TRUE(shop);
    ASSERT_TRUE(*shop);
    EXPECT_EQ((*shop)->filePath(), (environment.cachesFolder() / "NQMiniApps/com.example.shop/").lexically_normal());
    // Goes the other way, from the folder back to the identifier. With true as second argument the
    // folder must lie in the mini-apps caches folder.
    EXPECT_EQ(NQMiniProgramsHelper::miniAppId(**shop, true), "com.example.shop");
}

class NQMiniProgramsHelperUnsafeIdentifier : public testing::TestWithParam<const char*> {};

// The identifier becomes a folder name, so one that could lead out of the mini-apps folder must
// give an error and no path. The loop holds all three directories to the same rule.
TEST_P(NQMiniProgramsHelperUnsafeIdentifier, IsRefusedAsAFolderName) {
    NQApplicationEnvironment environment(superApp);
    for (auto folder : {NQMiniProgramsHelper::miniAppCacheURL, NQMiniProgramsHelper::miniAppDocumentsURL,
                        NQMiniProgramsHelper::miniAppApplicationSupportURL}) {
        auto refused = folder(GetParam());
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().isModelError());
        EXPECT_NE(refused.error().developerDescription()->find("Invalid mini-app identifier"), std::string::npos);
    }
}

// "." and ".." name existing directories, "" would name the parent folder itself, and the others
// contain a separator. The backslash is refused too, although some platforms allow it in file
// names.
INSTANTIATE_TEST_SUITE_P(Table, NQMiniProgramsHelperUnsafeIdentifier,
                         testing::Values("", ".", "..", "../other", "a/b", "a\\b", "/etc"));

TEST(NQMiniProgramsHelperFolders, AreNoneWhileDisabled) {
    NQApplicationEnvironment environment;
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppsCachesDirectoryURL());
    auto shop = NQMiniProgramsHelper::miniAppCacheURL("shop");
    // The identifier "shop" is valid, so the call succeeds and its inner value is empty: being
    // disabled is not an error, unlike a refused identifier.
    ASSERT_TRUE(shop);
    EXPECT_FALSE(*shop);
    // Passes false, so the location is not what rules this folder out; the identifier is withheld
    // because mini-programs are disabled.
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppId(NQURL::fileURLWithPath("/tmp/NQMiniApps/shop", true), false));
}

TEST(NQMiniProgramsHelperFolders, IdentifierFromACacheFolder) {
    NQApplicationEnvironment environment(superApp);
    const auto cachesFolder = environment.cachesFolder() / "NQMiniApps";
    EXPECT_EQ(NQMiniProgramsHelper::miniAppId(NQURL::fileURLWithPath(cachesFolder / "shop", true), true), "shop");
    // The path is given without the directory flag here, and the identifier must still be found.
    EXPECT_EQ(NQMiniProgramsHelper::miniAppId(NQURL::fileURLWithPath(cachesFolder / "shop"), true), "shop");
    // Lying somewhere below the caches folder is not enough: "a/shop" is one level too deep, and
    // only a direct child counts.
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppId(NQURL::fileURLWithPath(cachesFolder / "a" / "shop", true), true));
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppId(NQURL::fileURLWithPath("/elsewhere/shop", true), true));
    // With false the location is not checked, and the last path component is taken from any URL,
    // web addresses included.
    EXPECT_EQ(NQMiniProgramsHelper::miniAppId(NQURL::fileURLWithPath("/elsewhere/shop", true), false), "shop");
    EXPECT_EQ(NQMiniProgramsHelper::miniAppId(url("https://x.example.com/a/shop"), false), "shop");
    // "%2E%2E" is the percent-encoded form of "..", so the check on identifiers has to look at the
    // decoded component. Otherwise this would pass as an ordinary name.
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppId(url("https://x.example.com/a/%2E%2E"), false));
    // A URL with nothing after the root has no component that could serve as an identifier.
    EXPECT_FALSE(NQMiniProgramsHelper::miniAppId(url("https://x.example.com/"), false));
}

} // namespace
