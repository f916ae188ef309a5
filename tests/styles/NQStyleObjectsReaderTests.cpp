// The style-object step of a load against the fixture application's folder
// on a loopback server: the "themes" list, each style object's document, the
// dependencies the list leaves out, and the building order.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"
#include "NQObjectsModel/styles/NQStyleObjectsReader.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "support/NQTestHTTPServer.h"

#include <algorithm>
#include <ostream>

namespace {

using Info = NQStyleObjectMetadataLoadInfo;

// Goes in front of "-" and a name in the settings' "@Theme" to refer to a design system. An entry
// of that name typed as a theme is then refused, as the failure cases show.
const std::string designSystemIdentifier = "78b3fa0e-174c-4b2b-8716-718167a428b5";

// A design-system document importing the names (all of each).
std::string importing(const std::vector<std::string>& names) {
    // The separator goes before each entry but the first, so an empty list of names yields a valid
    // "Imports": []. The raw literal is wrapped in std::string because two character pointers
    // cannot be added.
    std::string imports;
    for (const std::string& name : names) {
        imports += (imports.empty() ? "" : ", ") + std::string(R"({"Type": "DSO", "Name": ")") + name +
                   R"(", "Part": "all"})";
    }
    return R"({"Tokens": {"Values": {"gap": "8"}}, "Imports": [)" + imports + "]}";
}

// A "themes" list of design systems.
std::string designSystemList(const std::vector<std::string>& names) {
    std::string entries;
    for (const std::string& name : names) {
        entries += (entries.empty() ? "" : ", ") + std::string(R"({"Name": ")") + name +
                   R"(", "Type": "DesignSystem"})";
    }
    return R"({"Themes": [)" + entries + "]}";
}

// A theme document naming its dark theme.
std::string themeWithDarkTheme(const std::string& darkTheme) {
    // The value is an identifier, a hyphen and the theme name. The identifier has hyphens of its
    // own, so the name is not simply what follows the first one: for "Night" the theme must report
    // "Night" alone.
    return R"({"Properties": {"dark_theme": "c804fdbd-7c0b-440d-8527-4316c92649a6-)" + darkTheme +
           R"("}, "Styles": [{"Name": "Application", "action_tint_color": "#FF0000"}]})";
}

// The entry point's document with the instance properties added.
std::string entryPointWith(const std::string& instanceProperties) {
    // The argument is a bare run of "key": value pairs without braces or a leading comma; the
    // comma is added here only when there is something to add, which keeps the JSON valid for an
    // empty argument.
    return R"({"instance": {"instanceProperties": {"@AppTitle": "Fixture", "@Version": "16.0")" +
           (instanceProperties.empty() ? "" : ", " + instanceProperties) + "}}}";
}

// Fixture that serves a folder of metadata documents and runs a whole load against it. A test
// first replaces or adds documents, then calls load(), and only then looks at the result, the
// context and the requested paths, since the server and context do not exist before that call.
class NQStyleObjectsReaderTest : public NQLoadTest {
protected:
    void SetUp() override {
        NQLoadTest::SetUp();
        // The fixture documents go in first, so that a later setDocument with the same name takes
        // the place of the one written here.
        folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
    }

    void setDocument(const std::string& name, const std::string& contents) {
        folder.write(std::filesystem::path("nqmetadata") / name, contents);
    }

    // Runs one load over the folder as it stands and returns the operation, which records the
    // style object names asked for. It can be called again in the same test: server, context and
    // result are all replaced, so nothing from an earlier load is seen afterwards.
    std::shared_ptr<NQTestLoadOperation> load() {
        server = std::make_unique<NQTestHTTPServer>(folder.path());
        context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
        auto operation = std::make_shared<NQTestLoadOperation>(context);
        result = operation->loadModelsFromMetadataBaseUrl(
            *NQURL::URLWithString(server->baseURL() + "nqmetadata/"), 7);
        // Adds the place of the failure to the message, the "\nat ..." part that the failure cases
        // compare. It has to be done while the operation's read context is at hand.
        if (result) {
            result = operation->readContext().errorSayingWhere(*result);
        }
        return operation;
    }

    bool requested(const std::string& document) const {
        // The paths are held in a local so that both iterators of the search come from the same
        // vector. They belong to the latest server, and thus to the latest load only.
        const std::vector<std::string> paths = server->requestedPaths();
        return std::find(paths.begin(), paths.end(), "/nqmetadata/" + document) != paths.end();
    }

    std::string errorText() const {
        return result ? result->localizedDescription() : std::string("(no error)");
    }

    // Members are destroyed in reverse order, so the server goes before the folder object whose
    // path it was given.
    NQLoadTestFolder folder;
    std::unique_ptr<NQTestHTTPServer> server;
    std::shared_ptr<NQModelLoadOperationContext> context;
    // Empty after a load that succeeded.
    std::optional<NQError> result;
};

TEST_F(NQStyleObjectsReaderTest, BuildsAListThatBreaksDependenciesInDependencyOrder) {
    setDocument("themes.json", designSystemList({"Brand", "A", "X", "C"}));
    setDocument("brand.theme.json", importing({"A"}));
    // The lower-case "c" must match the list's "C"; otherwise the import would count as one the
    // list leaves out.
    setDocument("a.theme.json", importing({"c"}));
    setDocument("x.theme.json", importing({}));
    setDocument("c.theme.json", "{}");
    std::shared_ptr<NQTestLoadOperation> operation = load();
    // Brand waits for A and A waits for C, while X waits for nothing. X therefore moves to the
    // front, followed by C, A and Brand.
    ASSERT_FALSE(result) << errorText();
    // Independent objects keep their places in the list.
    EXPECT_EQ(operation->themeLowercaseNamesAsked, (std::vector<std::string>{"x", "c", "a", "brand"}));
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    auto brand = model->designSystemsForName("BRAND");
    auto a = model->designSystemsForName("a");
    ASSERT_NE(brand, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(brand->imports().size(), 1u);
    // The import must point to the very object the model hands out for that name, not to an equal
    // copy.
    EXPECT_EQ(brand->imports()[0]->sourceDesignSystem(), a);
    ASSERT_EQ(a->imports().size(), 1u);
    EXPECT_EQ(a->imports()[0]->sourceDesignSystem(), model->designSystemsForName("c"));
}

TEST_F(NQStyleObjectsReaderTest, ReadsTheDesignSystemsImportedThatTheListLeavesOut) {
    // Only Brand is listed. Base is found from Brand's document and Core from Base's, so reading
    // has to go on until no new import turns up, and the order comes out reversed: core, base,
    // brand.
    setDocument("themes.json", designSystemList({"Brand"}));
    setDocument("brand.theme.json", importing({"Base"}));
    setDocument("base.theme.json", importing({"Core"}));
    setDocument("core.theme.json", "{}");
    std::shared_ptr<NQTestLoadOperation> operation = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_TRUE(requested("base.theme.json"));
    EXPECT_EQ(operation->themeLowercaseNamesAsked, (std::vector<std::string>{"core", "base", "brand"}));
    // The name keeps the spelling of the import that led to it, as no list entry gives one.
    EXPECT_EQ(context->applicationModel()->designSystemsForName("core")->name(), "Core");
}

TEST_F(NQStyleObjectsReaderTest, WithoutListOrEntriesNoStyleObjectIsRead) {
    // Nothing has written a "themes.json" yet, and its absence is no error. A listed style object
    // whose own document is absent does end the load, as the DocumentMissing case shows.
    std::shared_ptr<NQTestLoadOperation> operation = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_EQ(operation->themeLowercaseNamesAsked, std::vector<std::string>{});
    // An object without a "Themes" key counts as an empty list, whereas a document that is an
    // array is refused.
    setDocument("themes.json", R"({"Other": []})");
    operation = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_TRUE(context->applicationModel()->styleKBObjects().empty());
}

TEST_F(NQStyleObjectsReaderTest, OnlyTheSettingsStyleObjectIsReadByItsExactName) {
    setDocument("main.settings.json", R"({"Config": {"Platforms": {"Platform": {"@Name": "a", "@OS": "All",
        "@Size": "All", "@Theme": ")" + designSystemIdentifier +
                                          R"(-Corporate"}}}})");
    // The first entry differs from the settings' name only in case. Were it taken as a match, its
    // type "Theme" would end the load. The second entry has no type, yet its import of Base is
    // followed, so it is read as the design system the settings refer to.
    setDocument("themes.json", R"({"Themes": [{"Name": "corporate", "Type": "Theme"}, {"Name": "Corporate"},
                                              {"Name": "Other", "Type": "DesignSystem"}]})");
    setDocument("corporate.theme.json", importing({"Base"}));
    setDocument("base.theme.json", "{}");
    std::shared_ptr<NQTestLoadOperation> operation = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_EQ(operation->themeLowercaseNamesAsked, (std::vector<std::string>{"base", "corporate"}));
    EXPECT_FALSE(requested("other.theme.json"));
}

struct DarkThemeCase {
    std::string name;
    std::string instanceProperties;
    bool darkThemesNeeded;
};

// Runs the same documents under different entry point properties, so the properties alone decide
// whether the dark theme is read.
class NQStyleObjectsReaderDarkTheme : public NQStyleObjectsReaderTest,
                                      public testing::WithParamInterface<DarkThemeCase> {};

TEST_P(NQStyleObjectsReaderDarkTheme, ReadsTheDarkThemeTheListLeavesOutWhenDarkThemesAreNeeded) {
    setDocument("main.ww.json", entryPointWith(GetParam().instanceProperties));
    // The entry has no "Type" and the settings name no style object here; it is read as a theme.
    setDocument("themes.json", R"({"Themes": [{"Name": "Day"}]})");
    setDocument("day.theme.json", themeWithDarkTheme("Night"));
    setDocument("night.theme.json",
                R"({"Styles": [{"Name": "Application", "action_tint_color": "#0000FF"}]})");
    std::shared_ptr<NQTestLoadOperation> operation = load();
    ASSERT_FALSE(result) << errorText();
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    std::shared_ptr<NQTheme> day = model->themeForName("day");
    ASSERT_NE(day, nullptr);
    // Day keeps the name of its dark theme in either case, so a name alone does not mean that the
    // model holds that theme.
    EXPECT_EQ(day->darkThemeName(), "Night");
    if (GetParam().darkThemesNeeded) {
        // Night counts as a dependency of Day, which puts it first although it was discovered
        // second.
        EXPECT_EQ(operation->themeLowercaseNamesAsked, (std::vector<std::string>{"night", "day"}));
        ASSERT_NE(model->themeForName("NIGHT"), nullptr);
        EXPECT_EQ(model->themeForName("NIGHT")->name(), "Night");
    } else {
        EXPECT_EQ(operation->themeLowercaseNamesAsked, std::vector<std::string>{"day"});
        EXPECT_FALSE(requested("night.theme.json"));
        EXPECT_EQ(model->themeForName("night"), nullptr);
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, NQStyleObjectsReaderDarkTheme,
    testing::Values(DarkThemeCase{"LightOnly", "", false},
                    DarkThemeCase{"PreferredColorScheme", R"("@idEnablePreferredColorScheme": "True")", true},
                    DarkThemeCase{"DarkBaseScheme", R"("@AndroidBaseStyle": "AndroidBaseStyleDark")", true}),
    [](const testing::TestParamInfo<DarkThemeCase>& info) { return info.param.name; });

// Documents to write over the fixture's before the load, and the full error text expected,
// including the place where there is one.
struct FailureCase {
    std::string name;
    std::map<std::string, std::string> documents;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FailureCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQStyleObjectsReaderFailure : public NQStyleObjectsReaderTest,
                                    public testing::WithParamInterface<FailureCase> {};

TEST_P(NQStyleObjectsReaderFailure, EndsTheLoadSayingWhere) {
    for (const auto& [name, contents] : GetParam().documents) {
        setDocument(name, contents);
    }
    load();
    ASSERT_TRUE(result);
    EXPECT_EQ(errorText(), GetParam().error);
    // A failed load must not leave a partly built model on the context.
    EXPECT_EQ(context->applicationModel(), nullptr);
}

// The "at" part tells which step failed: "themes: Themes[0]" is a list entry, "themes/brand.theme"
// a document being read, and "brand.theme: Tokens[0]" a document being built. Cycles carry no
// place, as they concern several documents. "Gadget" is no known type, while "Image" passes that
// check and is refused later as no style object. In ImportEachOther the walk starts at A, so B,
// whose import leads back, is named.
INSTANTIATE_TEST_SUITE_P(
    Documents, NQStyleObjectsReaderFailure,
    testing::Values(
        FailureCase{"ListNoObject",
                    {{"themes.json", "[]"}},
                    "Expected Themes' metadata to be a JSON object.\nat themes"},
        FailureCase{"EntryNoObject",
                    {{"themes.json", R"({"Themes": ["Brand"]})"}},
                    "Expected Style Object's medatata to be a JSON object.\nat themes: Themes[0]"},
        FailureCase{"EntryWithoutName",
                    {{"themes.json", R"({"Themes": [{"Type": "DesignSystem"}]})"}},
                    "Expected Style Object's medatata to have a 'Name'.\nat themes: Themes[0]"},
        FailureCase{"UnknownType",
                    {{"themes.json", R"({"Themes": [{"Name": "Brand", "Type": "Gadget"}]})"}},
                    "Invalid Style Object's medatata 'Type'.\nat themes: Themes[0]"},
        FailureCase{
            "TypeOtherThanTheSettings",
            {{"main.settings.json", R"({"Config": {"Platforms": {"Platform": {"@Name": "a", "@OS": "All",
                        "@Size": "All", "@Theme": ")" +
                                        designSystemIdentifier + R"(-Corporate"}}}})"},
             {"themes.json", R"({"Themes": [{"Name": "Other"}, {"Name": "Corporate", "Type": "Theme"}]})"}},
            "Invalid Style Object's medatata 'Type'.\nat themes: Themes[1]"},
        FailureCase{"TypeNoString",
                    {{"themes.json", R"({"Themes": [{"Name": "Brand", "Type": 15}]})"}},
                    "Invalid Style Object's medatata 'Type'.\nat themes: Themes[0]"},
        FailureCase{"KindThatIsNoStyleObject",
                    {{"themes.json", R"({"Themes": [{"Name": "Logo", "Type": "Image"}]})"},
                     {"logo.theme.json", "{}"}},
                    "Invalid style object type\nat themes: Themes[0]"},
        FailureCase{"DocumentMissing",
                    {{"themes.json", designSystemList({"Brand"})}},
                    "The metadata brand could not be loaded\nat themes/brand.theme"},
        FailureCase{"DocumentNoObject",
                    {{"themes.json", designSystemList({"Brand"})}, {"brand.theme.json", "[]"}},
                    "Could not read Style Object metadata\nat themes/brand.theme"},
        FailureCase{
            "ImportsItself",
            {{"themes.json", designSystemList({"Brand"})}, {"brand.theme.json", importing({"BRAND"})}},
            "Style Object 'Brand' has cyclic dependencies"},
        FailureCase{"ImportEachOther",
                    {{"themes.json", designSystemList({"A", "B"})},
                     {"a.theme.json", importing({"B"})},
                     {"b.theme.json", importing({"A"})}},
                    "Style Object 'B' has cyclic dependencies"},
        FailureCase{"ANameLeavingTheFolder",
                    {{"themes.json", designSystemList({"../secret"})}},
                    "The name '../secret' must be a single path segment (it holds \"/\", \"\\\" or NUL).\nat "
                    "themes/../secret.theme"},
        FailureCase{"DarkThemeLeavingTheFolder",
                    {{"main.ww.json", entryPointWith(R"("@idEnablePreferredColorScheme": "True")")},
                     {"themes.json", R"({"Themes": [{"Name": "Day"}]})"},
                     {"day.theme.json", themeWithDarkTheme("../secret")}},
                    "The dark theme name '../secret' would leave the metadata folder.\nat themes/day.theme: "
                    "Properties.dark_theme"},
        FailureCase{"BuildingFails",
                    {{"themes.json", designSystemList({"Brand"})},
                     {"brand.theme.json", R"({"Tokens": [{"Values": {"gap": 8}}]})"}},
                    "Invalid token Values metadata: {\"Values\": {\"gap\": 8}}\nat brand.theme: Tokens[0]"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// ---- The building order ----

std::shared_ptr<Info> info(const std::string& name, std::vector<std::string> dependsOn) {
    return std::make_shared<Info>(name, NQObjectType::DesignSystem, NQValue::dictionary({}),
                                  std::move(dependsOn));
}

// Returns the names in building order. The map must be complete before the first closure is
// computed, because a dependency may stand later in the list than the object that needs it.
std::vector<std::string> orderedNames(const std::vector<std::shared_ptr<Info>>& infos) {
    Info::InfosByName byName;
    for (const auto& element : infos) {
        byName[NQString::lowercase(element->name())] = element;
    }
    // The closures come before the ordering call, which receives the list without the map. An info
    // already computed as a dependency of an earlier one is asked again here and must succeed
    // again.
    for (const auto& element : infos) {
        EXPECT_EQ(element->calculatedAllDependsOnFrom(byName), std::nullopt) << element->name();
    }
    std::vector<std::string> names;
    for (const auto& element : NQStyleObjectsReader::dependencyOrder(infos)) {
        names.push_back(element->name());
    }
    return names;
}

TEST(NQStyleObjectsReaderOrder, PutsEachAfterItsDependenciesKeepingTheListOrderOtherwise) {
    EXPECT_EQ(orderedNames({info("P", {}), info("Q", {}), info("R", {})}),
              (std::vector<std::string>{"P", "Q", "R"}));
    EXPECT_EQ(orderedNames({info("A", {"B"}), info("B", {})}), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(orderedNames({info("A", {"C"}), info("X", {}), info("C", {})}),
              (std::vector<std::string>{"X", "C", "A"}));
    // Top waits for Mid and Low, and Mid for Low. Free goes straight out; once Low is placed, Mid
    // and then Top follow at once, ahead of Last, so waiting objects are not pushed to the end.
    EXPECT_EQ(orderedNames({info("Top", {"Mid", "Low"}), info("Free", {}), info("Mid", {"low"}),
                            info("Low", {}), info("Last", {})}),
              (std::vector<std::string>{"Free", "Low", "Mid", "Top", "Last"}));
}

} // namespace
