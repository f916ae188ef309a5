// The settings reader of the load: which document, the checks of its root,
// and the platform entries that fit the device.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationImageUploadSettings.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "support/NQScopedPlatformState.h"

namespace {

// Type identifier under which read() files its one name pattern, "Main", which is also the name of
// the entry point the test application starts with.
const std::string workWithType = "15cf49b5-fc38-4899-91b5-395d02d79889";

// A test writes its documents into the folder, calls read() and then looks at settings().
// Documents stay in the folder between reads, so a later read sees what was not overwritten or
// removed.
class NQSettingsReaderTest : public NQLoadTest {
protected:
    // Lives as long as the fixture and so spans the platform tests, which change the device kind
    // through the static NQDevice::setKind.
    NQScopedDevice device;

    // Reads the entry point "Main" (its document with these instance
    // properties) and then the settings from the test's folder.
    std::optional<NQError> read(const std::string& instanceProperties = "{}") {
        // The argument is pasted in as JSON text, so it must be a whole object: the default gives
        // {"instance": {"instanceProperties": {}}}. The document is rewritten on each read, so
        // properties given to an earlier read do not linger.
        folder.write("main.ww.json", R"({"instance": {"instanceProperties": )" + instanceProperties + "}}");
        auto context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication("https://example.com/", "Main", NQApplicationEntryPointType::WorkWith));
        // A new context and operation for each read, so that nothing found by an earlier read can
        // pass for a result of this one.
        operation = std::make_shared<NQApplicationModelLoadOperation>(context);
        const NQApplicationModelLoadOperation::NamesByType patterns{{workWithType, {"Main"}}};
        // The entry point has to be loaded first, because the settings depend on it: its name
        // picks main.settings.json and its orientation overrides that of the platforms. An error
        // of this step is returned just like one of the settings.
        if (std::optional<NQError> error = operation->loadAppEntryPointFrom(folder.fileURL(), patterns)) {
            return error;
        }
        // An empty optional means success, which is why the tests write ASSERT_FALSE(read()).
        return operation->loadSettingsFrom(folder.fileURL());
    }

    // A settings document whose "Config" holds these members (JSON text).
    void writeSettings(const std::string& configMembers, const std::string& name = "main.settings.json") {
        // Pass the members without their outer braces. The default name is the document that
        // belongs to the entry point "Main"; pass "settings.json" for the application's own.
        folder.write(name, R"({"Config": {)" + configMembers + "}}");
    }
    // Takes either a JSON array of entries or one bare entry object, as the case of a single
    // object shows.
    void writePlatforms(const std::string& platforms) {
        writeSettings(R"("Platforms": {"Platform": )" + platforms + "}");
    }

    // Dereferences without a check, so call it only after a read() that succeeded; before the
    // first read there is no operation at all.
    const NQApplicationSettings& settings() const { return *operation->applicationSettings(); }

    NQLoadTestFolder folder;
    std::shared_ptr<NQApplicationModelLoadOperation> operation;
};

TEST_F(NQSettingsReaderTest, TheEntryPointsDocumentComesFirstThenTheApplications) {
    writeSettings(R"("@IDE_ConnectionString": "main")");
    writeSettings(R"("@IDE_ConnectionString": "application")", "settings.json");
    ASSERT_FALSE(read());
    EXPECT_EQ(settings().ideConnectionString(), "main");

    // With the entry point's document gone, the same folder now yields the application's value,
    // which shows that the second document is a fallback and is not merged over the first.
    std::filesystem::remove(folder.path() / "main.settings.json");
    ASSERT_FALSE(read());
    EXPECT_EQ(settings().ideConnectionString(), "application");
}

TEST_F(NQSettingsReaderTest, WithoutDocumentTheSettingsAreTheDefaults) {
    ASSERT_FALSE(read());
    // A missing document is no error, and the settings object still exists. The pointer is
    // asserted first because settings() would dereference it.
    ASSERT_NE(operation->applicationSettings(), nullptr);
    EXPECT_EQ(settings().navigationStyle(), "Default");
    EXPECT_EQ(settings().defaultInterfaceOrientation(), NQInterfaceOrientation::Any);
    EXPECT_TRUE(settings().validPlatformNames().empty());
    EXPECT_FALSE(settings().version());
}

TEST_F(NQSettingsReaderTest, RootAndConfigMustBeObjects) {
    folder.write("main.settings.json", "[]");
    ASSERT_TRUE(read());
    // Each read() repeats the whole load on the unchanged files, so the second call gives the same
    // error again.
    EXPECT_EQ(read()->localizedDescription(), "Expected Settings metadata to be a JSON object.");

    // A "Config" of the wrong type is reported with the message for one that cannot be found.
    folder.write("main.settings.json", R"({"Config": "x"})");
    EXPECT_EQ(read()->localizedDescription(), "Could not find Config information in Settings metadata.");

    // Text that is not complete JSON must fail as well; here only the failure is checked, not its
    // wording.
    folder.write("main.settings.json", "{");
    EXPECT_TRUE(read());
}

TEST_F(NQSettingsReaderTest, OlderMetadataVersionsAreRefused) {
    // The limit lies between 15.0.0, still refused, and 15.0.1, accepted. The two-part versions
    // show that a missing third part does no harm: 14.9 is below the limit and 16.0 above it.
    const std::vector<std::pair<std::string, bool>> cases{
        {"15.0.0", false}, {"14.9", false}, {"15.0.1", true}, {"16.0", true}};
    for (const auto& [version, accepted] : cases) {
        writeSettings(R"("instanceProperties": {"@Version": ")" + version + R"("})");
        std::optional<NQError> error = read();
        if (accepted) {
            ASSERT_FALSE(error) << version;
            EXPECT_EQ(settings().version(), version);
        } else {
            ASSERT_TRUE(error) << version;
            EXPECT_EQ(error->developerDescription(),
                      "Application metadata was generated with a previous version");
        }
    }
    // A number instead of a text counts as no version, and no version is not refused, even though
    // 14 would be too old.
    writeSettings(R"("instanceProperties": {"@Version": 14})");
    ASSERT_FALSE(read());
    EXPECT_FALSE(settings().version());
}

TEST_F(NQSettingsReaderTest, ReadsTheConfigValues) {
    writeSettings(R"("@ConvertTimeFromUTC": "true", "@IDE_ConnectionString": "Server=dev",
                     "ModelProperties": {"@LargeImageUploadSize": "800x600"})");
    ASSERT_FALSE(read());
    EXPECT_TRUE(settings().convertTimesFromUTC());
    EXPECT_EQ(settings().ideConnectionString(), "Server=dev");
    EXPECT_EQ(settings().imageUploadSizes()->imageUploadSizeType(), NQImageUploadSizeType::InDimensions);

    // Values of the wrong kind do not fail the load: each falls back on its own, to false, to no
    // value and to the size type InKBs.
    writeSettings(R"("@ConvertTimeFromUTC": "maybe", "@IDE_ConnectionString": 3, "ModelProperties": [])");
    ASSERT_FALSE(read());
    EXPECT_FALSE(settings().convertTimesFromUTC());
    EXPECT_FALSE(settings().ideConnectionString());
    EXPECT_EQ(settings().imageUploadSizes()->imageUploadSizeType(), NQImageUploadSizeType::InKBs);
}

// Platform entries and the names of those that fit a phone of 390 x 844 points running 17.0.
struct PlatformCase {
    // Also becomes the test's name in GoogleTest, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    std::string platforms;
    // In the order of preference, which can differ from the order in the document; the comparison
    // is sensitive to it.
    std::vector<std::string> fitting;
    NQDeviceKind device = NQDeviceKind::Phone;
};

// GoogleTest finds this by the type's namespace and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const PlatformCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQSettingsPlatformTest : public NQSettingsReaderTest,
                               public testing::WithParamInterface<PlatformCase> {};

TEST_P(NQSettingsPlatformTest, KeepsTheEntriesThatFit) {
    // Has to come before the read, so that the entries are matched against this kind of device.
    NQDevice::setKind(GetParam().device);
    writePlatforms(GetParam().platforms);
    ASSERT_FALSE(read());
    EXPECT_EQ(settings().validPlatformNames(), GetParam().fitting);
}

// The phone's shortest bound is 390. A minimum of 400 is therefore too large, while a maximum of 0
// sets no limit. With minimum 350 and maximum 300 the maximum is raised to 350, and 390 is still
// above it. On system 17.0 an entry for 99.0 drops out and one for 16.0 stays. Entries with a
// bound need no "@Size", but without either an entry never fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQSettingsPlatformTest,
    testing::Values(
        PlatformCase{
            "WithoutDeviceKindLikePhoneOrTablet", R"([{"@Name": "a", "@OS": "iOS", "@Size": "All"}])", {"a"}},
        PlatformCase{
            "TVNeverFits", R"([{"@Name": "a", "@OS": "All", "@Size": "All", "@DeviceKind": "TV"}])", {}},
        PlatformCase{"OtherSystemsAreSkipped", R"([{"@Name": "a", "@OS": "Android", "@Size": "All"}])", {}},
        PlatformCase{"NoNameIsSkipped", R"([{"@OS": "All", "@Size": "All"}])", {}},
        PlatformCase{"NoSizeNeverFits", R"([{"@Name": "a", "@OS": "All"}])", {}},
        PlatformCase{"MediumNeverFits", R"([{"@Name": "a", "@OS": "All", "@Size": "Medium"}])", {}},
        PlatformCase{
            "TooLargeAMinimumBound", R"([{"@Name": "a", "@OS": "All", "@MinimumShortestBound": "400"}])", {}},
        PlatformCase{
            "ZeroIsNoMaximum", R"([{"@Name": "a", "@OS": "All", "@MaximumShortestBound": "0"}])", {"a"}},
        PlatformCase{
            "AMaximumBelowTheMinimumBecomesTheMinimum",
            R"([{"@Name": "a", "@OS": "All", "@MinimumShortestBound": "350", "@MaximumShortestBound": "300"}])",
            {}},
        PlatformCase{"ANewerSystemDoesNotFit",
                     R"([{"@Name": "a", "@OS": "iOS", "@Size": "All", "@Version": "99.0"},
                                                  {"@Name": "b", "@OS": "iOS", "@Size": "All", "@Version": "16.0"}])",
                     {"b"}},
        PlatformCase{"OneObjectIsAListOfOne", R"({"@Name": "a", "@OS": "All", "@Size": "Small"})", {"a"}},
        PlatformCase{
            "IOSEntriesComeFirst",
            R"([{"@Name": "all", "@OS": "All", "@Size": "Small"}, {"@Name": "ios", "@OS": "iOS", "@Size": "All"}])",
            {"ios", "all"}},
        PlatformCase{
            "OnATabletLargeFits",
            R"([{"@Name": "small", "@OS": "All", "@Size": "Small"}, {"@Name": "large", "@OS": "All", "@Size": "Large"}])",
            {"large"},
            NQDeviceKind::Tablet},
        PlatformCase{
            "OnAPhoneSmallFits",
            R"([{"@Name": "small", "@OS": "All", "@Size": "Small"}, {"@Name": "large", "@OS": "All", "@Size": "Large"}])",
            {"small"}}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return info.param.name; });

TEST_F(NQSettingsReaderTest, EachValueComesFromTheBestEntryThatHasIt) {
    // The entry for "All" stands first in the document but ranks second, behind the one for iOS.
    // Both have a theme, so "Carmine" wins over "Other"; the iOS entry has no navigation style or
    // orientation, so "Split" and "Landscape" come from the other.
    writePlatforms(R"([
        {"@Name": "second", "@OS": "All", "@Size": "All", "@Theme": "c804fdbd-7c0b-440d-8527-4316c92649a6-Other",
         "@NavigationStyle": "Split", "@DefaultLayoutOrientation": "Landscape"},
        {"@Name": "first", "@OS": "iOS", "@Size": "All", "@Theme": "c804fdbd-7c0b-440d-8527-4316c92649a6-Carmine"}])");
    ASSERT_FALSE(read());
    EXPECT_EQ(settings().validPlatformNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(settings().styleObjectName(), "Carmine");
    EXPECT_EQ(settings().styleObjectType(), NQObjectType::Theme);
    EXPECT_EQ(settings().navigationStyle(), "Split");
    EXPECT_EQ(settings().defaultInterfaceOrientation(), NQInterfaceOrientation::Landscape);
}

TEST_F(NQSettingsReaderTest, OnlyThemesAndDesignSystemsAreStyleObjects) {
    // Both entries fit and "a" comes first, but the type identifier before "-Logo" is not that of
    // a style object. Its value is passed over and the search goes on to "b", whose text after the
    // identifier gives the name "DS".
    writePlatforms(
        R"([{"@Name": "a", "@OS": "All", "@Size": "All", "@Theme": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Logo"},
                       {"@Name": "b", "@OS": "All", "@Size": "All", "@Theme": "78b3fa0e-174c-4b2b-8716-718167a428b5-DS"}])");
    ASSERT_FALSE(read());
    EXPECT_EQ(settings().styleObjectName(), "DS");
    EXPECT_EQ(settings().styleObjectType(), NQObjectType::DesignSystem);
}

TEST_F(NQSettingsReaderTest, TheEntryPointsOrientationWins) {
    writePlatforms(
        R"([{"@Name": "a", "@OS": "All", "@Size": "All", "@DefaultLayoutOrientation": "Landscape"}])");
    // The platform entry fits and says Landscape, so Portrait can only come from the entry point's
    // instance properties.
    ASSERT_FALSE(read(R"({"@DefaultLayoutOrientation": "Portrait"})"));
    EXPECT_EQ(settings().defaultInterfaceOrientation(), NQInterfaceOrientation::Portrait);
}

} // namespace
