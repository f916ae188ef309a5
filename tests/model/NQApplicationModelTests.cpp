/*
 * Tests what an NQApplicationModel answers about its identity, flags, server monitor, main object
 * and the settings it reads from its entry point. The helpers menu(), workWith(), settings() and
 * model() build a complete model, so a test states just the part it varies, mostly the entry
 * point's properties. Bundle values come from an NQApplicationEnvironment; the fixture creates one
 * without values, and a test that needs some creates a second in its body. The current model is
 * set through a static call on NQModel, so it is state beyond the single test object.
 */
#include "NQObjectsModel/model/NQApplicationModel.h"

#include "NQFoundation/reachability/NQReachability.h"
#include "NQFoundation/uuid/NQUUID.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQUtilities+Application.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "application/NQApplicationEnvironment.h"
#include "model/NQKBObjectsModelTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

using nqtest::SampleKnowledgeBase;
using Members = std::vector<std::pair<std::string, NQValue>>;

// A menu entry point finds its main object among the dashboards. Without properties it gets an
// empty dictionary, not a null value.
std::shared_ptr<NQApplicationEntryPoint> menu(std::string name, Members properties = {}) {
    return std::make_shared<NQApplicationEntryPoint_Menu>(std::move(name), NQValue::dictionary(std::move(properties)));
}

// Unlike menu(), this kind finds its main object among the work-with objects and panels.
std::shared_ptr<NQApplicationEntryPoint> workWith(std::string name, Members properties = {}) {
    return std::make_shared<NQApplicationEntryPoint_WorkWith>(std::move(name),
                                                              NQValue::dictionary(std::move(properties)));
}

// Platform names are the one part that varies here; without them the model's platform name is
// empty.
std::shared_ptr<NQApplicationSettings> settings(std::vector<std::string> platformNames = {}) {
    return std::make_shared<NQApplicationSettings>("3.1", "Carmine", NQObjectType::Theme, "Slide", true,
                                                   NQInterfaceOrientation::Portrait, nullptr, std::move(platformNames),
                                                   std::nullopt);
}

// The numbers are, in order, server type 41, version 7, minor version 2 and major version 1. The
// default knowledge base is a temporary that lives until the end of the calling expression, long
// enough for create() to read it. A test that compares objects by pointer has to pass in its own.
std::shared_ptr<NQApplicationModel> model(std::shared_ptr<NQApplicationEntryPoint> entryPoint,
                                          std::optional<std::string> uuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
                                          std::string url = "https://apps.example.com/shop/",
                                          const SampleKnowledgeBase& knowledgeBase = SampleKnowledgeBase()) {
    return NQApplicationModel::create(NQURL::URLWithString(url), 41, std::move(uuid), 7, 2, 1, std::move(entryPoint),
                                      knowledgeBase.objectModelsById(), knowledgeBase.resources, settings());
}

// The only UUID in these tests with which the embedded flag can stay set.
const std::string placeholderUUID(NQApplicationModel::embeddedApplicationUUID);

// GoogleTest makes a new fixture object for each test, so the environment is in place before the
// body runs and is destroyed after it.
class NQApplicationModelTest : public testing::Test {
protected:
    NQApplicationEnvironment environment;
};

TEST_F(NQApplicationModelTest, AnswersTheApplicationInterface) {
    auto application = model(workWith("WorkWithCustomer", {{"appTitle", NQValue::string("Shop")},
                                                           {"appEnableTestMode", NQValue::string("true")}}));
    // The calls go through the base interface, so they reach the model's implementations of it and
    // not just its own accessors.
    std::shared_ptr<NQApplication> asApplication = application;
    EXPECT_EQ(asApplication->appServerBaseUrl()->absoluteString(), "https://apps.example.com/shop/");
    EXPECT_EQ(asApplication->appServerType(), 41);
    EXPECT_EQ(asApplication->appName(), "WorkWithCustomer"); // the entry point's name, not its title
    EXPECT_EQ(asApplication->appUUID(), "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    EXPECT_EQ(asApplication->appVersion(), 7U);
    EXPECT_EQ(asApplication->appEntryPoint(), application->mainEntryPoint());
    // The property holds the string "true", which has to be read as a boolean.
    EXPECT_EQ(asApplication->appEnableTestMode(), true);
    EXPECT_FALSE(asApplication->appMiniAppId());
    EXPECT_FALSE(asApplication->appDescription());
    EXPECT_FALSE(asApplication->appUser());
    EXPECT_EQ(application->minorVersion(), 2U);
    EXPECT_EQ(application->majorVersion(), 1U);
    EXPECT_EQ(application->modelFlags(), 0U);
}

// The generated UUID must parse as one, and two models built from the same arguments must still
// differ, so it cannot be derived from them.
TEST_F(NQApplicationModelTest, AModelWithoutUUIDGetsANewRandomOne) {
    auto first = model(menu("MainMenu"), std::nullopt);
    auto second = model(menu("MainMenu"), std::nullopt);
    EXPECT_TRUE(NQUUID::fromString(first->uuid()));
    EXPECT_NE(first->uuid(), second->uuid());
    // Without the appEnableTestMode property, test mode is off.
    EXPECT_FALSE(model(menu("MainMenu"))->enableTestMode());
}

// At creation two things must come together: the placeholder UUID and
// NQDefaultServerMainEntryPoint in the bundle. The first model has just the UUID and starts out
// not embedded, and the last has just the bundle value.
TEST_F(NQApplicationModelTest, ThePlaceholderUUIDMarksTheModelEmbeddedOnlyInABundleWithAnEmbeddedApplication) {
    auto plain = model(menu("MainMenu"), placeholderUUID);
    EXPECT_FALSE(plain->isEmbeddedApplication());
    // Setting the flag later needs only the UUID; the bundle is not asked again.
    plain->setModelFlags(NQApplicationModel::embeddedApplicationModelFlag);
    EXPECT_TRUE(plain->isEmbeddedApplication()); // the UUID allows it

    // Created after the fixture's environment, so its bundle values apply for the rest of the
    // test.
    NQApplicationEnvironment embedded({{"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    EXPECT_TRUE(model(menu("MainMenu"), placeholderUUID)->isEmbeddedApplication());
    EXPECT_FALSE(model(menu("MainMenu"))->isEmbeddedApplication());
}

// 0b101 is the embedded bit plus bit 2. With an ordinary UUID bit 0 is dropped and the other bit
// is kept, giving 0b100; with the placeholder the value stays whole.
TEST_F(NQApplicationModelTest, SetModelFlagsKeepsTheEmbeddedBitOnlyForThePlaceholderUUID) {
    auto other = model(menu("MainMenu"));
    other->setModelFlags(0b101);
    EXPECT_EQ(other->modelFlags(), 0b100U);
    auto placeholder = model(menu("MainMenu"), placeholderUUID);
    placeholder->setModelFlags(0b101);
    EXPECT_EQ(placeholder->modelFlags(), 0b101U);
}

TEST_F(NQApplicationModelTest, AMiniAppModelIsNeverEmbeddedAndNeedsMiniPrograms) {
    // The fixture's bundle does not enable mini programs, so the factory gives no model although
    // the arguments are the same as below.
    EXPECT_FALSE(NQApplicationModel::miniAppWithIdentifier("shop", NQURL::URLWithString("https://a.com/"), 41,
                                                            placeholderUUID, 1, 0, 0, menu("MainMenu"), {}, nullptr,
                                                            settings()));
    // Together with the placeholder UUID, the second bundle value would make an ordinary model
    // embedded. This way the test shows that being a mini app outweighs both.
    NQApplicationEnvironment superApp({{"NQMiniprogramsEnabled", NQValue::boolean(true)},
                                       {"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    auto miniApp = NQApplicationModel::miniAppWithIdentifier("shop", NQURL::URLWithString("https://a.com/"), 41,
                                                              placeholderUUID, 1, 0, 0, menu("MainMenu"), {}, nullptr,
                                                              settings());
    ASSERT_TRUE(miniApp);
    EXPECT_EQ(miniApp->appMiniAppId(), "shop");
    EXPECT_FALSE(miniApp->isEmbeddedApplication());
    // Even an explicit request cannot set the embedded flag on a mini app, although the UUID alone
    // would allow it.
    miniApp->setModelFlags(NQApplicationModel::embeddedApplicationModelFlag);
    EXPECT_FALSE(miniApp->isEmbeddedApplication());
    EXPECT_TRUE(miniApp->isMiniAppApplication());
    // The same bundle and UUID without a mini-app identifier give an ordinary application.
    EXPECT_FALSE(model(menu("MainMenu"), placeholderUUID)->isMiniAppApplication());
}

TEST_F(NQApplicationModelTest, TheReachabilityMonitorFollowsTheServerHost) {
    auto application = model(menu("MainMenu"));
    auto monitor = application->hostReachability();
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->hostName(), "apps.example.com");
    // Creating a model does not start its monitor; that is left to the caller.
    EXPECT_FALSE(monitor->isNotifierRunning());

    // Setting the same URL again must keep the monitor object itself, which is why pointers are
    // compared. Anyone who holds the old monitor stays connected to the model.
    application->setServerBaseUrl(NQURL::URLWithString("https://apps.example.com/shop/"));
    EXPECT_EQ(application->hostReachability(), monitor);
    // With another host, the model has to answer a monitor for the new name.
    application->setServerBaseUrl(NQURL::URLWithString("https://other.example.com/"));
    ASSERT_TRUE(application->hostReachability());
    EXPECT_EQ(application->hostReachability()->hostName(), "other.example.com");
    // A file URL has no host, so there is nothing to watch and the monitor goes away, just as it
    // does without a URL.
    application->setServerBaseUrl(NQURL::URLWithString("file:///var/apps/shop/"));
    EXPECT_FALSE(application->hostReachability());
    application->setServerBaseUrl(std::nullopt);
    EXPECT_FALSE(application->hostReachability());
}

// Names match without regard to case, so WORKWITHCUSTOMER finds WorkWithCustomer. The kind of
// entry point decides where to look: a menu named WorkWithCustomer finds nothing, although a
// work-with object of that name exists.
TEST_F(NQApplicationModelTest, MainEntryPointObjectModelIsTheWorkWithOrDashboardItNames) {
    // Kept in a variable so that the results can be compared by pointer with its objects.
    SampleKnowledgeBase knowledgeBase;
    EXPECT_EQ(model(workWith("WORKWITHCUSTOMER"), std::nullopt, "https://a.com/", knowledgeBase)->mainEntryPointObjectModel(),
              knowledgeBase.workWith);
    EXPECT_EQ(model(workWith("Login"), std::nullopt, "https://a.com/", knowledgeBase)->mainEntryPointObjectModel(),
              knowledgeBase.panel);
    EXPECT_EQ(model(menu("mainmenu"), std::nullopt, "https://a.com/", knowledgeBase)->mainEntryPointObjectModel(),
              knowledgeBase.dashboard);
    EXPECT_FALSE(model(menu("WorkWithCustomer"), std::nullopt, "https://a.com/", knowledgeBase)->mainEntryPointObjectModel());
}

TEST_F(NQApplicationModelTest, CurrentModelIsTheCurrentModelsApplicationModel) {
    // This holds only if no current model is left over from an earlier test.
    EXPECT_FALSE(NQApplicationModel::currentModel());
    EXPECT_FALSE(NQApplicationSettings::currentModelSettings());
    auto application = model(menu("MainMenu"));
    NQModel::setCurrentModel(NQModel::create(application));
    EXPECT_EQ(NQApplicationModel::currentModel(), application);
    EXPECT_EQ(NQApplicationSettings::currentModelSettings(), application->settings());
    // The sample's container is a valid current model but not an application model, so both calls
    // must answer none instead of treating it as one.
    NQModel::setCurrentModel(NQModel::create(SampleKnowledgeBase().make()));
    EXPECT_FALSE(NQApplicationModel::currentModel());
    EXPECT_FALSE(NQApplicationSettings::currentModelSettings());
}

// The connection counts as available unless a monitor says otherwise. It is available without a
// current model and with a monitor that has no status set yet, and turns unavailable only at
// NotReachable.
TEST_F(NQApplicationModelTest, ServerConnectionFollowsTheCurrentModelsMonitor) {
    EXPECT_TRUE(serverConnectionAvailable());
    auto application = model(menu("MainMenu"));
    NQModel::setCurrentModel(NQModel::create(application));
    EXPECT_TRUE(serverConnectionAvailable());
    // The status is set by hand, so the result does not depend on the machine's network.
    application->hostReachability()->setReachabilityStatus(NQNetworkStatus::NotReachable);
    EXPECT_FALSE(serverConnectionAvailable());
    application->hostReachability()->setReachabilityStatus(NQNetworkStatus::ReachableViaWWAN);
    EXPECT_TRUE(serverConnectionAvailable());
    // A relative URL has no host, which removes the monitor, and without one the server counts as
    // available again.
    application->setServerBaseUrl(NQURL::URLWithString("/relative/"));
    EXPECT_TRUE(serverConnectionAvailable());
}

TEST_F(NQApplicationModelTest, ClientInformationComesFromTheSettingsAndTheEntryPoint) {
    auto application = NQApplicationModel::create(
        NQURL::URLWithString("https://a.com/"), 41, std::nullopt, 1, 0, 0,
        menu("MainMenu", {{"appId", NQValue::string("com.example.shop")}, {"appVersionCode", NQValue::string("42")}}),
        {}, nullptr, settings({"iPhone", "Any"}));
    // The first of the two platform names, iPhone and Any, is the answer.
    EXPECT_EQ(application->applicationPlatformName(), "iPhone");
    EXPECT_EQ(application->applicationEntryPointIdentifier(), "com.example.shop");
    EXPECT_EQ(application->applicationEntryPointVersionCode(), "42");
    // With no appVersionName the version name falls back to the version code, 42. When both are
    // present, as in the next case, the name 4.2 wins.
    EXPECT_EQ(application->applicationEntryPointVersionName(), "42");
    auto named = menu("M", {{"appVersionCode", NQValue::string("42")}, {"appVersionName", NQValue::string("4.2")}});
    EXPECT_EQ(NQApplicationModel::applicationEntryPointVersionName(named), "4.2");
    // Missing values read as empty strings here, not as absent optionals, and the static form
    // gives the same for a null entry point.
    auto bare = model(menu("MainMenu"));
    EXPECT_EQ(bare->applicationPlatformName(), "");
    EXPECT_EQ(bare->applicationEntryPointIdentifier(), "");
    EXPECT_EQ(bare->applicationEntryPointVersionName(), "");
    EXPECT_EQ(NQApplicationModel::applicationEntryPointVersionCode(nullptr), "");
}

// Two semicolons in a row give three parts, the middle one empty, so callers must expect empty
// entries. A missing property gives an empty list, not a list with one empty string.
TEST_F(NQApplicationModelTest, DeepLinkBaseURLsSplitAtEverySemicolon) {
    auto application = model(menu("MainMenu", {{"appDeepLinkBaseURL", NQValue::string("https://a.com;;https://b.com")}}));
    EXPECT_EQ(application->applicationEntryPointDeepLinkBaseURLs(),
              (std::vector<std::string>{"https://a.com", "", "https://b.com"}));
    EXPECT_TRUE(model(menu("MainMenu"))->applicationEntryPointDeepLinkBaseURLs().empty());
}

// The readings accept several value types: the string "90" becomes 90, and the real 12.5 keeps its
// fraction as a timeout. 0x102 is 258, and without its upper bits 2 remains.
TEST_F(NQApplicationModelTest, SynchronisationSettingsAreNumberReadingsOfTheEntryPointsProperties) {
    auto application = model(menu("MainMenu", {{"appSyncReceiveCriteria", NQValue::unsignedInteger(0x102)},
                                               {"appSyncReceiveMinTime", NQValue::integer(3600)},
                                               {"appSyncSendCriteria", NQValue::integer(2)},
                                               {"appSyncSendMinTime", NQValue::string("90")},
                                               {"appSyncReceiveTimeout", NQValue::integer(30)},
                                               {"appSyncSendTimeout", NQValue::real(12.5)},
                                               {"appEncryptOfflineDatabase", NQValue::boolean(true)}}));
    EXPECT_EQ(application->syncReceiveCriteria(), 2); // low 8 bits
    EXPECT_EQ(application->minTimeBetweenSyncs(), 3600U);
    EXPECT_EQ(application->syncSendCriteria(), 2);
    EXPECT_EQ(application->minTimeBetweenSends(), 90U);
    EXPECT_DOUBLE_EQ(application->syncReceiveTimeout(), 30);
    EXPECT_DOUBLE_EQ(application->syncSendTimeout(), 12.5);
    EXPECT_TRUE(application->encryptOfflineDatabase());

    // Without the properties, numbers read as zero and switches as off, so a caller cannot tell a
    // missing setting from a zero one.
    auto none = model(menu("MainMenu"));
    EXPECT_EQ(none->syncReceiveCriteria(), 0);
    EXPECT_EQ(none->minTimeBetweenSends(), 0U);
    EXPECT_DOUBLE_EQ(none->syncSendTimeout(), 0);
    EXPECT_FALSE(none->encryptOfflineDatabase());
    EXPECT_FALSE(none->synchronizerObjectName());
}

// This name is read from the bundle, unlike the synchronisation settings, which are entry point
// properties. An empty name counts as none.
TEST(NQApplicationModelSynchroniser, ObjectNameComesFromTheBundle) {
    NQApplicationEnvironment environment({{"NQSynchronizerObjectName", NQValue::string("MySync")}});
    EXPECT_EQ(model(menu("MainMenu"))->synchronizerObjectName(), "MySync");
    NQApplicationEnvironment empty({{"NQSynchronizerObjectName", NQValue::string("")}});
    EXPECT_FALSE(model(menu("MainMenu"))->synchronizerObjectName());
}

TEST_F(NQApplicationModelTest, IntegratedSecuritySettingsComeFromTheEntryPoint) {
    auto secured = model(menu("MainMenu", {{"appEnableIntSec", NQValue::boolean(true)},
                                           {"appIntSecAnonymous", NQValue::boolean(true)},
                                           {"appIntSecObjClientId", NQValue::string("client-1")},
                                           {"appZELNotAuthObj", NQValue::string("NotAuthorized")},
                                           {"appZELChangePassObj", NQValue::string("ChangePassword")},
                                           {"appShareSessionToWebView", NQValue::boolean(true)},
                                           {"appZELEnableBiometrics", NQValue::boolean(true)},
                                           {"appZELBiometricsReuseDuration", NQValue::integer(300)},
                                           {"appBlurOnBackground", NQValue::boolean(true)}}));
    EXPECT_TRUE(secured->applicationEntryPointIntegratedSecurityEnabled());
    EXPECT_TRUE(secured->applicationEntryPointIntegratedSecurityAnonymousLoginEnabled());
    EXPECT_EQ(secured->applicationEntryPointIntegratedSecurityClientId(), "client-1");
    // No appZELLoginObj is given, so the built-in name answers. The not authorized object has no
    // such default and is absent when it is not named.
    EXPECT_EQ(secured->applicationEntryPointLoginObjectName(), "zelqvlogin");
    EXPECT_EQ(secured->applicationEntryPointNotAuthorizedObjectName(), "NotAuthorized");
    EXPECT_EQ(secured->applicationEntryPointChangePasswordObjectName(), "ChangePassword");
    EXPECT_TRUE(secured->applicationEntryPointShareSessionToWebView());
    EXPECT_TRUE(secured->applicationEntryPointIntegratedSecurityEnableBiometrics());
    EXPECT_EQ(secured->applicationEntryPointIntegratedSecurityBiometricsReuseDuration(), 300);
    EXPECT_TRUE(secured->applicationEntryPointBlurOnBackground());

    auto open = model(menu("MainMenu"));
    EXPECT_FALSE(open->applicationEntryPointIntegratedSecurityEnabled());
    EXPECT_FALSE(open->applicationEntryPointNotAuthorizedObjectName());
    EXPECT_EQ(open->applicationEntryPointIntegratedSecurityBiometricsReuseDuration(), 0);
    // The static forms take an entry point directly and accept null: security is then off, and the
    // login object still has its default name.
    EXPECT_FALSE(NQApplicationModel::applicationEntryPointIntegratedSecurityEnabled(nullptr));
    EXPECT_EQ(NQApplicationModel::applicationEntryPointLoginObjectName(nullptr), "zelqvlogin");
}

// The name becomes part of the test's name, so it must be unique in its table and made of letters
// and digits only.
struct SecurityCase {
    const char* name;
    Members properties;
    const char* error; // none: valid
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class NQApplicationModelSecurityValidation : public NQApplicationModelTest,
                                             public testing::WithParamInterface<SecurityCase> {};

TEST_P(NQApplicationModelSecurityValidation, NamedObjectsMustBeWorkWithObjects) {
    auto error = model(menu("MainMenu", GetParam().properties))->validateApplicationModelSecurityProperties();
    // No expected message means the properties are valid. The early return is needed because the
    // checks below require an error.
    if (!GetParam().error) {
        // The text after << is evaluated only if the check fails, so the empty optional is not
        // read when there is no error.
        EXPECT_FALSE(error) << error->description();
        return;
    }
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isModelError());
    EXPECT_EQ(error->developerDescription(), GetParam().error);
}

const NQValue enabled = NQValue::boolean(true);

// With security off, a missing login object is not reported, and with it on, objects that are not
// named are not looked for. MissingLogin names two missing objects and expects the login message,
// so that check comes first. Names match without regard to case, as login and LOGIN show. MainMenu
// does exist in the sample knowledge base, but as a dashboard, so it does not count as a change
// password object. The messages quote the name as it was written.
INSTANTIATE_TEST_SUITE_P(
    Table, NQApplicationModelSecurityValidation,
    testing::Values(
        SecurityCase{"Disabled", {{"appZELLoginObj", NQValue::string("Missing")}}, nullptr},
        SecurityCase{"NoObjectsNamed", {{"appEnableIntSec", enabled}}, nullptr},
        SecurityCase{"AllFound",
                     {{"appEnableIntSec", enabled},
                      {"appZELLoginObj", NQValue::string("login")},
                      {"appZELNotAuthObj", NQValue::string("WorkWithCustomer")},
                      {"appZELChangePassObj", NQValue::string("LOGIN")}},
                     nullptr},
        SecurityCase{"MissingLogin",
                     {{"appEnableIntSec", enabled}, {"appZELLoginObj", NQValue::string("SignIn")},
                      {"appZELNotAuthObj", NQValue::string("Gone")}},
                     "Login object 'SignIn' not found."},
        SecurityCase{"MissingNotAuthorized",
                     {{"appEnableIntSec", enabled}, {"appZELNotAuthObj", NQValue::string("Denied")}},
                     "Not authorized object 'Denied' not found."},
        SecurityCase{"MissingChangePassword",
                     {{"appEnableIntSec", enabled}, {"appZELChangePassObj", NQValue::string("MainMenu")}},
                     "Change password object 'MainMenu' not found."}),
    [](const testing::TestParamInfo<SecurityCase>& info) { return std::string(info.param.name); });

// Here expected is the property as read, and resolved is the scheme to use, with light in place of
// unspecified.
struct ColorSchemeCase {
    const char* name;
    NQValue scheme;
    NQApplicationModel::BaseColorScheme expected;
    NQApplicationModel::BaseColorScheme resolved;
};

class NQApplicationModelColorScheme : public NQApplicationModelTest,
                                      public testing::WithParamInterface<ColorSchemeCase> {};

TEST_P(NQApplicationModelColorScheme, IsANumberFromZeroToTwoResolvedToLight) {
    Members properties;
    // A null scheme stands for the Absent case: the property is left out altogether instead of
    // being added with a null value.
    if (GetParam().scheme) {
        properties.emplace_back("appBaseColorScheme", GetParam().scheme);
    }
    auto application = model(menu("MainMenu", properties));
    EXPECT_EQ(application->applicationEntryPointBaseColorScheme(), GetParam().expected);
    EXPECT_EQ(application->applicationEntryPointResolvedBaseColorScheme(), GetParam().resolved);
}

using Scheme = NQApplicationModel::BaseColorScheme;

// Any numeric type will do, so integer 2, unsigned 2 and real 2.0 all mean dark. Numbers outside 0
// to 2, such as 3 and -1, read as unspecified and resolve to light. The string "2" and the boolean
// true are not taken as numbers, although the synchronisation settings do accept a number in a
// string.
INSTANTIATE_TEST_SUITE_P(
    Table, NQApplicationModelColorScheme,
    testing::Values(ColorSchemeCase{"Absent", NQValue(), Scheme::unspecified, Scheme::light},
                    ColorSchemeCase{"Unspecified", NQValue::integer(0), Scheme::unspecified, Scheme::light},
                    ColorSchemeCase{"Light", NQValue::integer(1), Scheme::light, Scheme::light},
                    ColorSchemeCase{"Dark", NQValue::integer(2), Scheme::dark, Scheme::dark},
                    ColorSchemeCase{"DarkAsReal", NQValue::real(2.0), Scheme::dark, Scheme::dark},
                    ColorSchemeCase{"DarkAsUnsigned", NQValue::unsignedInteger(2), Scheme::dark, Scheme::dark},
                    ColorSchemeCase{"Three", NQValue::integer(3), Scheme::unspecified, Scheme::light},
                    ColorSchemeCase{"Negative", NQValue::integer(-1), Scheme::unspecified, Scheme::light},
                    ColorSchemeCase{"String", NQValue::string("2"), Scheme::unspecified, Scheme::light},
                    ColorSchemeCase{"Boolean", NQValue::boolean(true), Scheme::unspecified, Scheme::light}),
    [](const testing::TestParamInfo<ColorSchemeCase>& info) { return std::string(info.param.name); });

// With no entry point the answers are the same as for one without the property: unspecified,
// resolved to light, and no preferred scheme.
TEST_F(NQApplicationModelTest, ColorSchemeOperationsAcceptNoEntryPoint) {
    EXPECT_EQ(NQApplicationModel::applicationEntryPointBaseColorScheme(nullptr), Scheme::unspecified);
    EXPECT_EQ(NQApplicationModel::applicationEntryPointResolvedBaseColorScheme(nullptr), Scheme::light);
    EXPECT_FALSE(NQApplicationModel::applicationEntryPointPreferredColorSchemeEnabled(nullptr));
    EXPECT_TRUE(model(menu("M", {{"appPreferredColorSchemeEnabled", NQValue::boolean(true)}}))
                    ->applicationEntryPointPreferredColorSchemeEnabled());
    EXPECT_FALSE(model(menu("M"))->applicationEntryPointPreferredColorSchemeEnabled());
    EXPECT_EQ(NQApplicationModel::BaseColorSchemeFromRawValue(2), Scheme::dark);
    // The conversion itself answers none for a number out of range; it is the property reading
    // that turns this into unspecified.
    EXPECT_FALSE(NQApplicationModel::BaseColorSchemeFromRawValue(3));
    EXPECT_FALSE(NQApplicationModel::BaseColorSchemeFromRawValue(-1));
}

} // namespace
