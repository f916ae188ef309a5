/*
 * Tests that an NQApplicationModel survives archiving and that incomplete archives give no model.
 * The round-trip tests encode a real model, decode it and compare the two with expectSameModel().
 * The others write an archive key by key: applicationModelFields() lists the keys, and
 * decodeWithout() writes them after a container's fields, leaving one out on request. Each test
 * creates an NQApplicationEnvironment first, because bundle values decide whether a model can be
 * embedded or a mini app.
 */
#include "NQObjectsModel/model/NQApplicationModel.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/reachability/NQReachability.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "application/NQApplicationEnvironment.h"
#include "model/NQKBObjectsModelTestSupport.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

using nqtest::decodeImpostor;
using nqtest::roundTrip;
using nqtest::SampleKnowledgeBase;

// The UUID with which a model may keep the embedded flag; with another one the flag is cleared.
const std::string placeholderUUID(NQApplicationModel::embeddedApplicationUUID);

// No argument is left null or empty, so a field that the archive loses shows up as a difference.
std::shared_ptr<NQApplicationSettings> sampleSettings() {
    auto settings = std::make_shared<NQApplicationSettings>(
        "3.1", "Carmine", NQObjectType::Theme, "Slide", true, NQInterfaceOrientation::Landscape,
        std::make_shared<NQApplicationImageUploadInKBsSettings>(NQImageUploadResolutionType::Large, 900, 300, 100),
        std::vector<std::string>{"iPhone", "Any"}, "Server=dev");
    return settings;
}

// Mixes string, unsigned and boolean properties, since the comparison after decoding covers their
// values as a whole. Tests also read some of them through the model: the string "true" switches
// test mode on, and appZELLoginObj must name an object of the sample knowledge base for the
// security check to pass.
std::shared_ptr<NQApplicationEntryPoint> sampleEntryPoint() {
    return std::make_shared<NQApplicationEntryPoint_WorkWith>(
        "WorkWithCustomer", NQValue::dictionary({{"appTitle", NQValue::string("Shop")},
                                                 {"appEnableTestMode", NQValue::string("true")},
                                                 {"appSyncReceiveCriteria", NQValue::unsignedInteger(2)},
                                                 {"appEnableIntSec", NQValue::boolean(true)},
                                                 {"appZELLoginObj", NQValue::string("Login")}}));
}

void expectSameSettings(const NQApplicationSettings& decoded, const NQApplicationSettings& original) {
    EXPECT_EQ(decoded.version(), original.version());
    EXPECT_EQ(decoded.styleObjectName(), original.styleObjectName());
    EXPECT_EQ(decoded.styleObjectType(), original.styleObjectType());
    EXPECT_EQ(decoded.navigationStyle(), original.navigationStyle());
    EXPECT_EQ(decoded.convertTimesFromUTC(), original.convertTimesFromUTC());
    EXPECT_EQ(decoded.defaultInterfaceOrientation(), original.defaultInterfaceOrientation());
    EXPECT_EQ(decoded.validPlatformNames(), original.validPlatformNames());
    EXPECT_EQ(decoded.ideConnectionString(), original.ideConnectionString());
    // Decoding makes a new object, so comparing the pointers would fail. Both settings must have
    // upload sizes, as the pointers are followed unchecked.
    EXPECT_EQ(decoded.imageUploadSizes()->className(), original.imageUploadSizes()->className());
}

// A failed ASSERT leaves this function but not the test that called it, and it compiles only
// because the function returns void.
void expectSameModel(const NQApplicationModel& decoded, const NQApplicationModel& original) {
    EXPECT_EQ(decoded.serverBaseUrl(), original.serverBaseUrl());
    EXPECT_EQ(decoded.serverType(), original.serverType());
    EXPECT_EQ(decoded.uuid(), original.uuid());
    EXPECT_EQ(decoded.version(), original.version());
    EXPECT_EQ(decoded.minorVersion(), original.minorVersion());
    EXPECT_EQ(decoded.majorVersion(), original.majorVersion());
    EXPECT_EQ(decoded.enableTestMode(), original.enableTestMode());
    EXPECT_EQ(decoded.modelFlags(), original.modelFlags());
    EXPECT_EQ(decoded.miniAppId(), original.miniAppId());

    ASSERT_TRUE(decoded.mainEntryPoint());
    EXPECT_EQ(decoded.mainEntryPoint()->className(), original.mainEntryPoint()->className());
    EXPECT_EQ(decoded.mainEntryPoint()->appEntryPointType(), original.mainEntryPoint()->appEntryPointType());
    EXPECT_EQ(decoded.mainEntryPoint()->appEntryPointName(), original.mainEntryPoint()->appEntryPointName());
    EXPECT_EQ(decoded.mainEntryPoint()->appEntryPointProperties(), original.mainEntryPoint()->appEntryPointProperties());

    ASSERT_TRUE(decoded.settings());
    expectSameSettings(*decoded.settings(), *original.settings());

    // A decoded model gets a monitor of its own for the same host, not yet started.
    ASSERT_TRUE(decoded.hostReachability());
    EXPECT_NE(decoded.hostReachability(), original.hostReachability());
    EXPECT_EQ(decoded.hostReachability()->hostName(), original.hostReachability()->hostName());
    EXPECT_FALSE(decoded.hostReachability()->isNotifierRunning());
}

// The numbers sit at the edges of their types: -12 needs a sign, while the largest uint32_t and
// 0x80000000 need all 32 bits unsigned, so a narrower or clamped reading would show.
TEST(NQApplicationModelArchiving, AModelWithSettingsEntryPointAndFlagsSurvivesARoundTripFieldForField) {
    NQApplicationEnvironment environment({{"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    SampleKnowledgeBase knowledgeBase;
    auto original = NQApplicationModel::create(NQURL::URLWithString("https://apps.example.com/shop/"), -12,
                                               placeholderUUID, std::numeric_limits<uint32_t>::max(), 0x80000000U, 3,
                                               sampleEntryPoint(), knowledgeBase.objectModelsById(),
                                               knowledgeBase.resources, sampleSettings());
    // create() has already set bit 0, the embedded flag, because the UUID is the placeholder and
    // the bundle names a main entry point. Adding 0b100 gives 0b101, so the archive has to carry
    // both an automatic and an explicit flag.
    original->setModelFlags(original->modelFlags() | 0b100);
    ASSERT_EQ(original->modelFlags(), 0b101U);
    // Started here so that expectSameModel() can show that a running monitor is not decoded as a
    // running one.
    original->hostReachability()->startNotifier();

    auto decoded = roundTrip<NQApplicationModel>(original);
    ASSERT_TRUE(decoded);
    expectSameModel(*decoded, *original);
    EXPECT_TRUE(decoded->isEmbeddedApplication());
    EXPECT_TRUE(decoded->enableTestMode());
    EXPECT_EQ(decoded->syncReceiveCriteria(), 2);
    // No error also means that the Login object was found among the decoded objects.
    EXPECT_EQ(decoded->validateApplicationModelSecurityProperties(), std::nullopt);

    // The knowledge-base objects come along, with the decoded model as their parent.
    auto workWith = decoded->workWithForName("workwithcustomer");
    // The name was asked for in lower case although the entry point spells it WorkWithCustomer,
    // since lookup ignores case.
    ASSERT_TRUE(workWith);
    EXPECT_EQ(workWith->parentModelObject(), std::static_pointer_cast<NQModelObject>(decoded));
    // Both lookups must give the very same object, not two decoded copies of it.
    EXPECT_EQ(decoded->mainEntryPointObjectModel(), workWith);
    EXPECT_TRUE(decoded->themeForName("Carmine"));
    EXPECT_TRUE(decoded->resources());
}

// Without NQMiniprogramsEnabled in the bundle the factory would give no model. No UUID is passed
// in, so the one the model ends up with has to come back from the file for the comparison to hold.
TEST(NQApplicationModelArchiving, AMiniAppModelKeepsItsIdentifierThroughAFile) {
    NQApplicationEnvironment environment({{"NQMiniprogramsEnabled", NQValue::boolean(true)}});
    auto original = NQApplicationModel::miniAppWithIdentifier(
        "com.example.shop", NQURL::URLWithString("http://shop.example.com:8080/"), 41, std::nullopt, 5, 0, 0,
        std::make_shared<NQApplicationEntryPoint_Menu>("MainMenu", NQValue()), {}, nullptr, sampleSettings());
    ASSERT_TRUE(original);
    const auto file = environment.folder() / "model.appm";
    ASSERT_EQ(NQKeyedArchiver::archiveRootObjectToFile(original, file), std::nullopt);
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQApplicationModel>(file);
    // Two checks are needed: this one that decoding gave no error, the next that the result holds
    // an object.
    ASSERT_TRUE(decoded) << decoded.error().description();
    ASSERT_TRUE(*decoded);
    expectSameModel(**decoded, *original);
    EXPECT_EQ((*decoded)->appMiniAppId(), "com.example.shop");
    EXPECT_EQ((*decoded)->mainEntryPoint()->appEntryPointType(), NQApplicationEntryPointType::Menu);
}

// The keys an application model writes after its container's, and what each holds.
struct ArchiveField {
    std::string_view key;
    std::function<void(NQKeyedArchiver&, std::string_view)> write;
};

// The version numbers, test mode and mini-app identifier are left out, which lets a test see how
// their absence is read. The entry point and settings are captured as shared pointers, so they
// live on in the returned functions.
std::vector<ArchiveField> applicationModelFields(uint64_t modelFlags = 0,
                                                 std::optional<std::string> uuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0") {
    auto entryPoint = sampleEntryPoint();
    auto settings = sampleSettings();
    return {
        {"serverBaseUrl.nq", [](NQKeyedArchiver& coder, auto key) { coder.encodeString("https://a.example.com/", key); }},
        {"serverType.nq", [](NQKeyedArchiver& coder, auto key) { coder.encodeInteger(41, key); }},
        {"mainEntryPoint.nq", [entryPoint](NQKeyedArchiver& coder, auto key) { coder.encodeObject(entryPoint, key); }},
        {"UUID.nq", [uuid](NQKeyedArchiver& coder, auto key) { coder.encodeString(uuid, key); }},
        {"settings.nq", [settings](NQKeyedArchiver& coder, auto key) { coder.encodeObject(settings, key); }},
        {"modelFlags.nq", [modelFlags](NQKeyedArchiver& coder, auto key) { coder.encodeUnsignedInteger(modelFlags, key); }},
    };
}

// The container's fields go first, then the model's own except missingKey. An empty missingKey
// equals none of the keys, so everything in the list is written.
std::shared_ptr<NQApplicationModel> decodeWithout(std::string_view missingKey, uint64_t modelFlags = 0,
                                                  std::optional<std::string> uuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0") {
    auto container = SampleKnowledgeBase().make();
    auto fields = applicationModelFields(modelFlags, std::move(uuid));
    return decodeImpostor<NQApplicationModel>("NQApplicationModel", [container, fields, missingKey](NQKeyedArchiver& coder) {
        container->encodeWithCoder(coder);
        for (const ArchiveField& field : fields) {
            if (field.key != missingKey) {
                field.write(coder, field.key);
            }
        }
    });
}

TEST(NQApplicationModelArchiving, AbsentNumericKeysReadAsZero) {
    NQApplicationEnvironment environment;
    auto decoded = decodeWithout("");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->serverType(), 41);
    EXPECT_EQ(decoded->version(), 0U);
    EXPECT_EQ(decoded->majorVersion(), 0U);
    // The archived entry point has appEnableTestMode set to "true", yet the answer is false: a
    // decoded model does not derive test mode from its entry point again.
    EXPECT_FALSE(decoded->enableTestMode());
    EXPECT_FALSE(decoded->miniAppId());
    // The archive holds no monitor; its host comes from the decoded server URL.
    EXPECT_EQ(decoded->hostReachability()->hostName(), "a.example.com");
}

class NQApplicationModelArchivingRequiredKey : public testing::TestWithParam<const char*> {};

// Each run leaves out one key and keeps the rest, so a failure points to that key alone.
TEST_P(NQApplicationModelArchivingRequiredKey, ItsAbsenceMakesNoModel) {
    NQApplicationEnvironment environment;
    EXPECT_FALSE(decodeWithout(GetParam()));
}

// The two numeric keys of the list, serverType.nq and modelFlags.nq, are not in this table.
INSTANTIATE_TEST_SUITE_P(Table, NQApplicationModelArchivingRequiredKey,
                         testing::Values("serverBaseUrl.nq", "UUID.nq", "mainEntryPoint.nq", "settings.nq"));

// Writes the model's own fields in full but nothing of the container's, so the failure comes from
// the container part.
TEST(NQApplicationModelArchiving, AContainerFieldMissingMakesNoModel) {
    NQApplicationEnvironment environment;
    auto fields = applicationModelFields();
    auto decoded = decodeImpostor<NQApplicationModel>("NQApplicationModel", [fields](NQKeyedArchiver& coder) {
        for (const ArchiveField& field : fields) {
            field.write(coder, field.key);
        }
    });
    EXPECT_FALSE(decoded);
}

// 0b11 is the embedded bit plus one other. An ordinary UUID loses bit 0 and keeps 0b10, while the
// placeholder keeps 0b11, even though this bundle names no embedded application.
TEST(NQApplicationModelArchiving, AnArchivedEmbeddedFlagIsKeptOnlyForThePlaceholderUUID) {
    NQApplicationEnvironment environment;
    EXPECT_EQ(decodeWithout("", 0b11)->modelFlags(), 0b10U);
    EXPECT_EQ(decodeWithout("", 0b11, placeholderUUID)->modelFlags(), 0b11U);
}

} // namespace
