// The reading order against the fixture application's folder on a loopback
// server, which records every document asked for.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQTestHTTPServer.h"

namespace {

// Loads an application model from fixture documents served over loopback HTTP and judges each load
// by its returned error, the model in its context and the ordered list of paths the server was
// asked for. The fixture class writes the documents to a folder; load() creates the server and the
// application when there are none, keeps them for later loads, and makes a new context and
// operation every time. Tests change documents first and then load, dropping the server and
// application when they need a new request record or entry point. Failures run from a table of
// documents and texts, while the cancellation tests drive the operation without load().
const std::string panelType = "d82625fd-5892-40b0-99c9-5c8559c197fc";
const std::string dashboardType = "9bdcc055-174e-4af6-96cb-a2ceef6c5f09";

class NQReadingOrderTest : public NQLoadTest {
protected:
    void SetUp() override {
        NQLoadTest::SetUp();
        folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
    }

    // Replaces (or, with none, removes) one document of the fixture.
    void setDocument(const std::string& name, std::optional<std::string> contents) {
        if (contents) {
            folder.write(std::filesystem::path("nqmetadata") / name, *contents);
        } else {
            // Removing a file that is not there is no error for std::filesystem::remove, so a
            // table may pass none for a document that is already absent. An empty string is
            // different: it writes an empty document.
            std::filesystem::remove(folder.path() / "nqmetadata" / name);
        }
    }

    // Needs the server to exist: load() creates it before it calls this, and the cancellation test
    // does so itself. No slash is put between the two parts, so the server's base URL has to end
    // in one.
    NQURL base() const { return *NQURL::URLWithString(server->baseURL() + "nqmetadata/"); }

    // Runs the reading order for an application with that entry point.
    std::shared_ptr<NQTestLoadOperation>
    load(const std::string& entryPointName = "Main",
         NQApplicationEntryPointType type = NQApplicationEntryPointType::WorkWith) {
        // A server that a test has set up beforehand, for instance with a fixed reply for one
        // path, is kept. So is the one from an earlier load, which is why tests that load twice
        // and compare paths reset it in between.
        if (!server) {
            server = std::make_unique<NQTestHTTPServer>(folder.path());
        }
        // While an application is kept, entryPointName and type have no effect, so a second load
        // with another entry point needs a reset first. The application is built on the server's
        // base URL, so whoever resets the server resets this too.
        if (!application) {
            application = NQMakeTestApplication(server->baseURL(), entryPointName, type);
        }
        // The model and the error are looked up in the context after the load, so a new one keeps
        // the outcome of an earlier load out of the checks.
        context = std::make_shared<NQModelLoadOperationContext>(application);
        auto operation = std::make_shared<NQTestLoadOperation>(context);
        operation->onReader = onReader;
        operation->styleObjects = styleObjects;
        // Runs after the other members have been handed over and before the load starts, so it can
        // still change anything set on the operation above.
        if (prepare) {
            prepare(*operation);
        }
        // The 7 is the version handed to the load; ReadsTheDocumentsInTheirOrder expects it back
        // from model->version().
        result = operation->loadModelsFromMetadataBaseUrl(base(), 7);
        return operation;
    }

    std::vector<std::string> requested() const {
        std::vector<std::string> names;
        for (const std::string& path : server->requestedPaths()) {
            // Cuts the 12 characters of "/nqmetadata/" off by length, without comparing them:
            // "/nqmetadata/atts.json" becomes "atts.json". Repeated requests stay in the list, in
            // the order they came.
            names.push_back(path.substr(std::string("/nqmetadata/").size()));
        }
        return names;
    }

    // Gives a text for either outcome, so it can be streamed into an assertion that expects no
    // error as well as one that expects an error.
    std::string errorText() const {
        return result ? result->localizedDescription() : std::string("(no error)");
    }

    // Declared before the server so that it is destroyed after it: the server serves from this
    // folder's path.
    NQLoadTestFolder folder;
    std::unique_ptr<NQTestHTTPServer> server;
    std::shared_ptr<NQApplication> application;
    std::shared_ptr<NQModelLoadOperationContext> context;
    std::function<void(const std::string&)> onReader;
    std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>> styleObjects;
    std::function<void(NQTestLoadOperation&)> prepare;
    // None when the load ended without an error. A cancelled load ends that way too, so an empty
    // result alone does not prove that there is a model.
    std::optional<NQError> result;
};

TEST_F(NQReadingOrderTest, ReadsTheDocumentsInTheirOrder) {
    auto operation = load();
    ASSERT_FALSE(result) << errorText();
    // The whole list is compared, so an extra, missing or moved request fails the test.
    // main.ww.json stands twice: it is read once as the entry point's document, before the
    // settings, and again among the listed objects, next to detail.panel.json.
    EXPECT_EQ(requested(), (std::vector<std::string>{"main.nqapp.json", "main.ww.json", "main.settings.json",
                                                     "domains.json", "atts.json", "sdts.json", "procs.json",
                                                     "main.ww.json", "detail.panel.json", "themes.json",
                                                     "languages.json", "NQImages.json", "main.ios.json"}));

    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(context->error());
    EXPECT_EQ(model->version(), 7u);
    EXPECT_EQ(model->minorVersion(), 3u);
    EXPECT_EQ(model->majorVersion(), 2u);
    ASSERT_NE(model->mainEntryPoint(), nullptr);
    EXPECT_EQ(model->mainEntryPoint()->appEntryPointName(), "Main");
    EXPECT_EQ(model->mainEntryPoint()->appEntryPointType(), NQApplicationEntryPointType::WorkWith);
    EXPECT_EQ(model->mainEntryPoint()->valueForAppEntryPointProperty("appTitle").stringView(), "Fixture");
    // Names are looked up without regard to case, and an object read from a panel document, such
    // as detail, is found among the work-with objects.
    EXPECT_NE(model->workWithForName("MAIN"), nullptr);
    EXPECT_NE(model->workWithForName("detail"), nullptr);
    ASSERT_NE(model->settings(), nullptr);
    EXPECT_TRUE(model->settings()->convertTimesFromUTC());
    EXPECT_EQ(model->settings()->validPlatformNames(),
              (std::vector<std::string>{"iOS Phone", "Any Platform"}));
    EXPECT_EQ(model->settings()->navigationStyle(), "Slide");
    ASSERT_TRUE(model->serverBaseUrl());
    EXPECT_EQ(model->serverBaseUrl()->absoluteString(), server->baseURL());
}

TEST_F(NQReadingOrderTest, WithoutApplicationDocumentTheListsAreRead) {
    setDocument("main.nqapp.json", std::nullopt);
    setDocument("bc_list.json", R"({"BusinessComponentList": []})");
    // "Patterns" holds a single object here instead of an array, and the load takes it as a list
    // of one.
    setDocument("patterns.json", R"({"Patterns": {"Name": "Main"}})");
    load();
    ASSERT_FALSE(result) << errorText();
    // The missing main.nqapp.json does not end the load: bc_list.json and patterns.json are asked
    // for in its place, and the order then goes on as usual. detail.panel.json is not asked for
    // because the patterns written above list Main alone.
    EXPECT_EQ(requested(),
              (std::vector<std::string>{"main.nqapp.json", "bc_list.json", "patterns.json", "main.ww.json",
                                        "main.settings.json", "domains.json", "atts.json", "sdts.json",
                                        "procs.json", "main.ww.json", "themes.json", "languages.json",
                                        "NQImages.json", "main.ios.json"}));
}

TEST_F(NQReadingOrderTest, AnApplicationDocumentThatIsNoObjectOrHasNoListCountsAsAbsent) {
    // Three documents that parse but have the wrong shape: an array at the top, an "app" that is
    // an object instead of an array, and no "app" at all.
    for (std::string document : {R"([1, 2])", R"({"app": {"atts": []}})", R"({"other": []})"}) {
        setDocument("main.nqapp.json", document);
        // Without a new server, requested() would also hold the paths of the previous round and
        // the exact comparison below would fail.
        server.reset();
        application.reset();
        load();
        ASSERT_TRUE(result);
        EXPECT_EQ(errorText(), "Error reading Business Components list.") << document;
        // The request for bc_list.json shows that the document counted as absent; as that list is
        // not there either, the load stops at its second request.
        EXPECT_EQ(requested(), (std::vector<std::string>{"main.nqapp.json", "bc_list.json"}));
    }
}

TEST_F(NQReadingOrderTest, WithoutBusinessComponentListTheErrorCarriesTheCause) {
    struct Case {
        std::optional<std::string> applicationDocument;
        std::optional<std::string> bcList;
        std::string cause; // a text the underlying error's description holds; none: no underlying error
    };
    // The outer text is the same in all cases and only the cause tells them apart. A document that
    // breaks off, such as {"app": [, is named as the cause although bc_list.json is missing as
    // well. [1, 2] parses and merely has the wrong shape, so there is no underlying error to
    // carry.
    const Case cases[] = {
        {std::nullopt, std::nullopt,
         "No application document main.nqapp.json for the entry point 'Main', and no bc_list.json in its "
         "place: "
         "is 'Main' the name of the application's entry point?"},
        {R"({"app": [)", std::nullopt, "main.nqapp.json"},
        {std::nullopt, R"({"BusinessComponentList": )", "bc_list.json"},
        {R"([1, 2])", std::nullopt, ""},
    };
    for (const Case& testCase : cases) {
        setDocument("main.nqapp.json", testCase.applicationDocument);
        setDocument("bc_list.json", testCase.bcList);
        // The server stays: its address is still right for the new application, and this test does
        // not look at the requested paths.
        application.reset();
        load();
        ASSERT_TRUE(result);
        EXPECT_EQ(errorText(), "Error reading Business Components list.");
        const auto& cause = result->underlyingError();
        if (testCase.cause.empty()) {
            // The streamed message is evaluated only when the expectation fails, that is when
            // cause is not null, so a null cause is not dereferenced here.
            EXPECT_EQ(cause, nullptr) << cause->description();
            continue;
        }
        ASSERT_NE(cause, nullptr) << testCase.cause;
        EXPECT_NE(cause->localizedDescription().find(testCase.cause), std::string::npos)
            << cause->description();
    }
}

// Each case changes documents of the fixture and ends the load with a text.
struct FailureCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    std::string name;
    // A document mapped to none is removed before the load, and one with contents is written over;
    // documents not listed stay as the fixture has them.
    std::map<std::string, std::optional<std::string>> documents;
    std::string text;
};

// GoogleTest finds this function through the parameter's namespace when it prints a case; without
// it the struct would show up as a dump of its bytes.
void PrintTo(const FailureCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQReadingOrderFailureTest : public NQReadingOrderTest,
                                  public testing::WithParamInterface<FailureCase> {};

TEST_P(NQReadingOrderFailureTest, EndsWithTheTextAndNoModel) {
    for (const auto& [name, contents] : GetParam().documents) {
        setDocument(name, contents);
    }
    load();
    ASSERT_TRUE(result);
    EXPECT_EQ(errorText(), GetParam().text);
    // This has to hold for late failures as well: when main.ios.json is missing, the documents
    // before it have been read, and the context still gets no model.
    EXPECT_EQ(context->applicationModel(), nullptr);
}

// Texts name a document without its extension, so a missing main.ww.json and a missing
// main.ios.json give the same text, and the business component Customer is reported as customer.
// In the last case one element holds both "atts" and "Patterns": it fills only the part of the
// earlier key, so no pattern is known and the entry point is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQReadingOrderFailureTest,
    testing::Values(
        FailureCase{"NoBusinessComponentList",
                    {{"main.nqapp.json", std::nullopt}},
                    "Error reading Business Components list."},
        FailureCase{"BusinessComponentListItemNoObject",
                    {{"main.nqapp.json", R"({"app": [{"BusinessComponentList": [1]}]})"}},
                    "Error reading Business Components list."},
        FailureCase{"BusinessComponentWithoutName",
                    {{"main.nqapp.json", R"({"app": [{"BusinessComponentList": [{"n": ""}]}]})"}},
                    "Business Components must have a name."},
        FailureCase{"NoPatterns",
                    {{"main.nqapp.json", std::nullopt}, {"bc_list.json", R"({"BusinessComponentList": []})"}},
                    "The metadata patterns could not be loaded"},
        FailureCase{"PatternWithoutName",
                    {{"main.nqapp.json", R"({"app": [{"Patterns": [{"Type": "x"}]}]})"}},
                    "Name attribute is required."},
        FailureCase{"PatternTypeNoString",
                    {{"main.nqapp.json", R"({"app": [{"Patterns": [{"Name": "Main", "Type": 5}]}]})"}},
                    "Wrong Type."},
        FailureCase{"EntryPointNotListed",
                    {{"main.nqapp.json", R"({"app": [{"Patterns": []}]})"}},
                    "App entry point metadata not found for name: 'Main'."},
        FailureCase{"EntryPointDocumentMissing",
                    {{"main.ww.json", std::nullopt}},
                    "The metadata main could not be loaded"},
        FailureCase{"EntryPointDocumentWithoutInstance",
                    {{"main.ww.json", R"({"instance": []})"}},
                    "Invalid app entry point metadata type."},
        FailureCase{"SettingsNoObject",
                    {{"main.settings.json", "[]"}},
                    "Expected Settings metadata to be a JSON object."},
        FailureCase{"SettingsWithoutConfig",
                    {{"main.settings.json", R"({"config": {}})"}},
                    "Could not find Config information in Settings metadata."},
        FailureCase{"VersionDocumentMissing",
                    {{"main.ios.json", std::nullopt}},
                    "The metadata main could not be loaded"},
        FailureCase{"VersionDocumentNoObject",
                    {{"main.ios.json", "[3]"}},
                    "Expected metadata for Main to be a JSON object"},
        FailureCase{
            "BusinessComponentDocumentMissing",
            {{"main.nqapp.json",
              R"({"app": [{"BusinessComponentList": [{"n": "Customer"}]}, {"Patterns": [{"Name": "Main"}]}]})"}},
            "The metadata customer could not be loaded"},
        FailureCase{"ThemesNoObject",
                    {{"themes.json", R"([])"}},
                    "Expected Themes' metadata to be a JSON object."},
        FailureCase{"ImagesNoObject",
                    {{"NQImages.json", R"([])"}},
                    "Expected images metadata to be a JSON object."},
        FailureCase{
            "SecurityObjectNotFound",
            {{"main.ww.json", R"({"instance": {"instanceProperties": {"@IntegratedSecurityObjClientID": "c",
                                         "@IntegratedSecurityNotAuthorizedQV": "Nope"}}})"}},
            "Not authorized object 'Nope' not found."},
        FailureCase{"PatternsPartTakenByAnEarlierKey",
                    {{"main.nqapp.json", R"({"app": [{"atts": [], "Patterns": [{"Name": "Main"}]}]})"}},
                    "App entry point metadata not found for name: 'Main'."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(NQReadingOrderTest, AnEntryPointListedAsPanelIsReadFromItsPanelDocumentAndMustBeAWorkWith) {
    // The application document is named after the entry point in lower case, so loading "Detail"
    // asks for detail.nqapp.json and the fixture's main.nqapp.json plays no part.
    setDocument("detail.nqapp.json",
                R"({"app": [{"Patterns": [{"Name": "Detail", "Type": ")" + panelType + R"("}]}]})");
    // The version document follows the entry point's name too; without this one the load would
    // fail at its end.
    setDocument("detail.ios.json", R"({"minor": 1})");
    load("Detail");
    ASSERT_FALSE(result) << errorText();
    EXPECT_EQ(requested()[0], "detail.nqapp.json");
    // The type given in the list picks the document: with the panel type, detail.panel.json is
    // read where main.ww.json is read for Main.
    EXPECT_EQ(requested()[1], "detail.panel.json");
    EXPECT_NE(context->applicationModel()->workWithForName("detail"), nullptr);
}

TEST_F(NQReadingOrderTest, AMenuEntryPointMustBeADashboard) {
    setDocument("main.menu.json", R"({"Dashboard": {"instanceProperties": {"@AppTitle": "Menu"}}})");
    // The fixture lists Main as a work-with object, so the menu document alone does not put a
    // dashboard named main into the model, and the load is refused.
    load("Main", NQApplicationEntryPointType::Menu);
    ASSERT_TRUE(result);
    EXPECT_EQ(errorText(), "Application entry point not found with name 'main'.");
    EXPECT_EQ(context->applicationModel(), nullptr);

    // With the dashboard type in the list the same menu document is enough, and the second load
    // succeeds.
    setDocument("main.nqapp.json",
                R"({"app": [{"Patterns": [{"Name": "Main", "Type": ")" + dashboardType + R"("}]}]})");
    server.reset();
    application.reset();
    load("Main", NQApplicationEntryPointType::Menu);
    ASSERT_FALSE(result) << errorText();
    EXPECT_NE(context->applicationModel()->dashboardForName("main"), nullptr);
}

TEST_F(NQReadingOrderTest, AWorkWithAndAPanelOfOneNameReadTheWorkWithOnly) {
    // The three entries differ only in case and type. One without a "Type" is read as a work-with
    // object.
    setDocument("main.nqapp.json", R"({"app": [{"Patterns": [{"Name": "Main"}, {"Name": "MAIN", "Type": ")" +
                                       panelType + R"("}, {"Name": "main"}]}]})");
    load();
    ASSERT_FALSE(result) << errorText();
    std::vector<std::string> names = requested();
    // Two requests are the entry point's own read and one read for the list; the third entry,
    // "main", repeats the first and adds none. The panel "MAIN" gives way to the work-with object
    // listed before it.
    EXPECT_EQ(std::count(names.begin(), names.end(), "main.ww.json"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "main.panel.json"), 0);
}

TEST_F(NQReadingOrderTest, TheFirstElementWithAPartsKeyFillsIt) {
    // The first "Patterns" element lists the entry point; the second would not.
    setDocument("main.nqapp.json", R"({"app": [{"Patterns": [{"Name": "Main"}]}, {"Patterns": []}]})");
    load();
    EXPECT_FALSE(result) << errorText();
}

TEST_F(NQReadingOrderTest, AnEntryPointNameThatIsNoPathSegmentIsRefused) {
    for (std::string name : {"../Main", "a/b", ".."}) {
        // Both are dropped in each round: a kept application would go on using the first name.
        server.reset();
        application.reset();
        load(name);
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(result->isModelError());
        // The name is refused before a URL is made of it, so not even the application document is
        // asked for.
        EXPECT_TRUE(requested().empty()) << name;
    }
}

TEST_F(NQReadingOrderTest, APatternNameThatIsNoPathSegmentFailsTheLoadNamingIt) {
    for (std::string name : {"../main", "a/b", ".."}) {
        // Main is listed first and is valid, so the load gets past its entry point and the fault
        // lies with the second pattern alone.
        setDocument("main.nqapp.json", R"({"app": [{"Patterns": [{"Name": "Main"}, {"Name": ")" + name +
                                           R"(", "Type": ")" + panelType + R"("}]}]})");
        server.reset();
        application.reset();
        load();
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(result->isModelError());
        // The quotes are part of the search, so the message must give the name exactly as it was
        // listed, for example '../main'.
        EXPECT_NE(result->localizedDescription().find("'" + name + "'"), std::string::npos)
            << result->description();
        EXPECT_EQ(context->applicationModel(), nullptr);
        // The valid entry point has been read, and nothing is asked for after it, neither the
        // refused name nor a later document.
        EXPECT_EQ(requested().back(), "main.ww.json") << name;
    }
}

TEST_F(NQReadingOrderTest, AReaderErrorEndsTheLoadAtOnce) {
    // A lone brace is JSON that breaks off, so the document arrives but cannot be parsed.
    setDocument("detail.panel.json", "{");
    load();
    ASSERT_TRUE(result);
    EXPECT_NE(errorText().find("detail.panel.json"), std::string::npos) << errorText();
    // themes.json comes next in the usual order; that it is not asked for shows that the load
    // stops at the error instead of collecting it.
    EXPECT_EQ(requested().back(), "detail.panel.json");
    EXPECT_EQ(context->applicationModel(), nullptr);
}

TEST_F(NQReadingOrderTest, AServerFaultOnADocumentEndsTheLoad) {
    // Made before load(), which keeps it, so that the reply is in place when the first request
    // comes.
    server = std::make_unique<NQTestHTTPServer>(folder.path());
    server->respond("/nqmetadata/procs.json", 500, "boom");
    load();
    ASSERT_TRUE(result);
    EXPECT_EQ(errorText(), "The metadata procs could not be loaded");
    EXPECT_EQ(requested().back(), "procs.json");
}

TEST_F(NQReadingOrderTest, WithoutStyleObjectsTheResourcesAreAskedForTheSettingsStyleObject) {
    setDocument("main.settings.json", R"({"Config": {"Platforms": {"Platform": {"@Name": "a", "@OS": "All",
        "@Size": "All", "@Theme": "c804fdbd-7c0b-440d-8527-4316c92649a6-CarMine"}}}})");
    std::shared_ptr<NQTestLoadOperation> operation = load();
    ASSERT_FALSE(result) << errorText();
    // The name asked for is the part of "@Theme" after the identifier and its dash, in lower case:
    // "CarMine" becomes "carmine".
    EXPECT_EQ(operation->themeLowercaseNamesAsked, (std::vector<std::string>{"carmine"}));

    // Once an action may switch the theme at run time, no one style object is asked for.
    prepare = [](NQTestLoadOperation& operation) {
        operation.updateLoadApplicationSetttingsThemeOnlyFlagIfNeededWithExternalObjectName(
            "Lumaris.QV.Actions", "SetTheme");
    };
    // The prepare function set above stays in place for the second load, which needs a new server
    // and application like any repeated load.
    server.reset();
    application.reset();
    operation = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_EQ(operation->themeLowercaseNamesAsked, std::vector<std::string>{});
}

TEST_F(NQReadingOrderTest, StyleObjectsAreKeptByKindAndTheirResourcesAsked) {
    // One object of each kind, set before the load. Their names, not the one in the settings,
    // decide which resources are asked for.
    styleObjects = std::vector<std::shared_ptr<NQStyleKBObject>>{
        std::make_shared<NQDesignSystemObject>("Tokens"), NQTheme::create("Carmine")};
    std::shared_ptr<NQTestLoadOperation> operation = load();
    ASSERT_FALSE(result) << errorText();
    // Resources are asked for in the order the objects were given, with the names in lower case.
    EXPECT_EQ(operation->themeLowercaseNamesAsked, (std::vector<std::string>{"tokens", "carmine"}));
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    EXPECT_NE(model->themeForName("CARMINE"), nullptr);
    EXPECT_NE(model->designSystemsForName("tokens"), nullptr);
    // The kinds are kept apart: the design system found just above is not found as a theme.
    EXPECT_EQ(model->themeForName("tokens"), nullptr);
}

TEST_F(NQReadingOrderTest, AMiniAppNeedsItsIdentifierAndUUID) {
    NQLoadTestFolder bundleFolder;
    bundleFolder.write("Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>NQMiniprogramsEnabled</key><true/></dict></plist>)");
    {
        // The load has to run inside this block, while the bundle with the mini program key is the
        // main one. Both scoped objects end with the block, before the outcome is checked.
        NQScopedMainBundle mainBundle(NQBundle::bundleWithPath(bundleFolder.path()).value());
        NQScopedBundleSwitches switches;
        server = std::make_unique<NQTestHTTPServer>(folder.path());
        auto miniApp = std::make_shared<NQTestApplication>(NQURL::URLWithString(server->baseURL()));
        miniApp->setEntryPoints({std::make_shared<NQApplicationEntryPoint_WorkWith>("Main", NQValue())});
        // Only the identifier is set, and that is not enough: the load ends with the mini app
        // error.
        miniApp->miniAppId = "shop";
        // Set before load(), which would otherwise make an ordinary application. The server is
        // created by hand above for the same reason, as the application needs its URL.
        application = miniApp;
        load();
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(errorText(), "Invalid mini app application.");
    EXPECT_EQ(context->applicationModel(), nullptr);
}

TEST_F(NQReadingOrderTest, ThemeOnlyLoadsAskForTheSettingsStyleObject) {
    auto operation =
        std::make_shared<NQTestLoadOperation>(std::make_shared<NQModelLoadOperationContext>(nullptr));
    // The flag is on from the start, even with no application in the context. Only the right
    // object together with the right method turns it off; the two calls that match in just one of
    // them leave it on.
    EXPECT_TRUE(operation->loadApplicationSetttingsStyleObjectOnly());
    operation->updateLoadApplicationSetttingsThemeOnlyFlagIfNeededWithExternalObjectName("Lumaris.QV.Actions",
                                                                                         "Other");
    operation->updateLoadApplicationSetttingsThemeOnlyFlagIfNeededWithExternalObjectName("Other", "SetTheme");
    EXPECT_TRUE(operation->loadApplicationSetttingsStyleObjectOnly());
    operation->updateLoadApplicationSetttingsThemeOnlyFlagIfNeededWithExternalObjectName("Lumaris.QV.Actions",
                                                                                         "SetTheme");
    EXPECT_FALSE(operation->loadApplicationSetttingsStyleObjectOnly());
}

// Cancelling when a document is asked for ends the load there: nothing read
// after it, neither model nor error.
class NQReadingOrderCancellationTest : public NQReadingOrderTest,
                                       public testing::WithParamInterface<std::string> {};

TEST_P(NQReadingOrderCancellationTest, LeavesNeitherModelNorError) {
    // load() is not used here because the route below needs the operation, which load() would
    // create and start in one go.
    server = std::make_unique<NQTestHTTPServer>(folder.path());
    application = NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith);
    context = std::make_shared<NQModelLoadOperationContext>(application);
    auto operation = std::make_shared<NQTestLoadOperation>(context);
    const std::string document = GetParam();
    const std::filesystem::path file = folder.path() / "nqmetadata" / document;
    // The server's thread holds the operation while it cancels it: the load
    // may see the cancellation and the test end before cancel() returns.
    server->route("/nqmetadata/" + document,
                  [weakOperation = std::weak_ptr(operation), file](const NQTestHTTPRequest&) {
                      if (auto held = weakOperation.lock()) {
                          held->cancel();
                      }
                      // Answers with the file or a 404 after cancelling, so that the load gets an
                      // ordinary reply and the cancellation alone is what ends it.
                      if (!std::filesystem::exists(file)) {
                          return NQTestResponse(404);
                      }
                      std::ifstream stream(file, std::ios::binary);
                      std::stringstream contents;
                      contents << stream.rdbuf();
                      return NQTestResponse(200, contents.str());
                  });
    result = operation->loadModelsFromMetadataBaseUrl(base(), 7);

    // Being cancelled is not reported as an error, neither as the result nor in the context.
    EXPECT_FALSE(result) << errorText();
    EXPECT_EQ(context->applicationModel(), nullptr);
    EXPECT_FALSE(context->error());
    std::vector<std::string> names = requested();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), document);
    // Matters for main.ww.json, which a full load asks for twice: the first request cancels, so
    // the second must not come.
    EXPECT_EQ(std::count(names.begin(), names.end(), document), 1);
}

// The documents of the full reading order, each listed once. main.ww.json needs no second entry
// because its first request already cancels the load.
INSTANTIATE_TEST_SUITE_P(EveryDocument, NQReadingOrderCancellationTest,
                         testing::Values("main.nqapp.json", "main.ww.json", "main.settings.json",
                                         "domains.json", "atts.json", "sdts.json", "procs.json",
                                         "detail.panel.json", "themes.json", "languages.json",
                                         "NQImages.json", "main.ios.json"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores:
                             // "main.nqapp.json" loses its extension and becomes "main_nqapp".
                             std::string name = info.param.substr(0, info.param.find(".json"));
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
