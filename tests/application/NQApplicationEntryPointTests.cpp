/*
 * Exercises how entry points are built from JSON metadata, archived and queried, and how an
 * application descriptor chooses its main one. The metadata cases send text through json() into
 * NQApplication's parsing functions and check either the entry points or the error that comes
 * back, each holding an NQScopedLoaderExtensions for its whole body. The archive, deep-link and
 * descriptor cases skip the parser and build entry points directly. They therefore write property
 * keys in their converted form, such as appTitle, and not in the metadata spelling AppTitle.
 */
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

namespace {

// Text that does not parse records a non-fatal failure and yields a default NQValue, so the
// calling test runs on and may report a second failure that only follows from the first.
NQValue json(std::string_view text) {
    auto value = NQJSON::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : NQValue();
}

// Leaving out the second argument gives a default NQValue, which is not the same as an empty
// dictionary: the entry point then has absent properties.
std::shared_ptr<NQApplicationEntryPoint> workWith(std::string name, NQValue properties = {}) {
    return std::make_shared<NQApplicationEntryPoint_WorkWith>(std::move(name), std::move(properties));
}

} // namespace

TEST(NQApplicationEntryPoint, FromMetadata) {
    NQScopedLoaderExtensions extensions;
    struct Case {
        const char* metadata;
        std::optional<NQApplicationEntryPointType> type; // none: an error
        // Holds the expected name when type is set, and otherwise the exact developer description
        // of the error.
        const char* nameOrError;
    };
    // Dashboard leads to Menu and panel to WorkWith, so several object types share the two
    // outcomes. Failures come in two groups. Metadata of the wrong shape, without a usable name,
    // or with a missing or unknown type gets the general message. A known object type that cannot
    // start an application, such as Procedure, is named in its message.
    const Case cases[] = {
        {R"({"t": "Menu", "n": "Main"})", NQApplicationEntryPointType::Menu, "Main"},
        {R"({"t": "Dashboard", "n": "Main"})", NQApplicationEntryPointType::Menu, "Main"},
        {R"({"t": "WorkWith", "n": "Customers"})", NQApplicationEntryPointType::WorkWith, "Customers"},
        {R"({"t": "panel", "n": "Home", "properties": {"AppTitle": "Home"}})",
         NQApplicationEntryPointType::WorkWith, "Home"},
        {R"([{"t": "Menu", "n": "Main"}])", std::nullopt, "Invalid entry point metadata"},
        {R"({"t": "Menu"})", std::nullopt, "Invalid entry point metadata"},
        {R"({"t": "Menu", "n": ""})", std::nullopt, "Invalid entry point metadata"},
        {R"({"t": "Spaceship", "n": "Main"})", std::nullopt, "Invalid entry point metadata"},
        {R"({"n": "Main"})", std::nullopt, "Invalid entry point metadata"},
        {R"({"t": "Procedure", "n": "Main"})", std::nullopt, "Unsupported entry point type: Procedure"},
        {R"({"t": "Theme", "n": "Main"})", std::nullopt, "Unsupported entry point type: Theme"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.metadata);
        auto entryPoint = NQApplication::appEntryPointFromMetadata(json(test.metadata));
        // An error row has to leave the loop body here, because the checks below dereference both
        // the optional type and the result. The ASSERT lines end the whole test, so rows after an
        // unexpected outcome are not run.
        if (!test.type) {
            ASSERT_FALSE(entryPoint);
            EXPECT_TRUE(entryPoint.error().isModelError());
            EXPECT_EQ(entryPoint.error().developerDescription(), test.nameOrError);
            continue;
        }
        ASSERT_TRUE(entryPoint) << entryPoint.error().description();
        EXPECT_EQ((*entryPoint)->appEntryPointType(), *test.type);
        EXPECT_EQ((*entryPoint)->appEntryPointName(), test.nameOrError);
    }
}

// Keys and some values change on the way in. idDataSyncCriteria is answered under
// appSyncReceiveCriteria, and its text ElapsedTime becomes the integer 2. The metadata spelling is
// not kept beside the new key, so asking for "AppTitle" answers absent.
TEST(NQApplicationEntryPoint, PropertiesAreConvertedAndAnsweredByKey) {
    NQScopedLoaderExtensions extensions;
    auto entryPoint = NQApplication::appEntryPointFromMetadata(json(
        R"({"t": "Menu", "n": "Main", "properties": {"AppTitle": "Travel", "idDataSyncCriteria": "ElapsedTime"}})"));
    ASSERT_TRUE(entryPoint);
    EXPECT_EQ((*entryPoint)->valueForAppEntryPointProperty(NQAppEntryPointProperty::appTitle),
              NQValue::string("Travel"));
    EXPECT_EQ((*entryPoint)->valueForAppEntryPointProperty(NQAppEntryPointProperty::appSyncReceiveCriteria),
              NQValue::integer(2));
    EXPECT_TRUE((*entryPoint)->valueForAppEntryPointProperty("AppTitle").isAbsent());

    // Without a properties member the whole property value is absent rather than an empty
    // dictionary, and a lookup by key on it must still answer absent.
    auto bare = NQApplication::appEntryPointFromMetadata(json(R"({"t": "Menu", "n": "Main"})"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE((*bare)->appEntryPointProperties().isAbsent());
    EXPECT_TRUE((*bare)->valueForAppEntryPointProperty(NQAppEntryPointProperty::appTitle).isAbsent());
}

// The apps member may be an array or one bare object, which counts as a list of one. Order is
// kept, so index 1 is the second element of the metadata.
TEST(NQApplicationEntryPoint, EntryPointsOfAnApplication) {
    NQScopedLoaderExtensions extensions;
    auto list = NQApplication::applicationEntryPointsFromMetadata(
        json(R"({"apps": [{"t": "Menu", "n": "Main"}, {"t": "WorkWith", "n": "Customers"}]})"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->appEntryPointName(), "Customers");

    auto single =
        NQApplication::applicationEntryPointsFromMetadata(json(R"({"apps": {"t": "Menu", "n": "Main"}})"));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->size(), 1u);
    EXPECT_EQ((*single)[0]->appEntryPointType(), NQApplicationEntryPointType::Menu);

    // No apps member, an empty list, or metadata that is no object at all means an application
    // without entry points. That is a success with an empty list, so callers must not take
    // emptiness for an error.
    for (const char* none : {R"({"application": []})", R"({"apps": []})", "[]", "null"}) {
        auto result = NQApplication::applicationEntryPointsFromMetadata(json(none));
        ASSERT_TRUE(result) << none;
        EXPECT_TRUE(result->empty()) << none;
    }

    // One bad element fails the whole list. The second has no name, and neither the valid one
    // before it nor the one after it is returned.
    auto failed = NQApplication::applicationEntryPointsFromMetadata(
        json(R"({"apps": [{"t": "Menu", "n": "Main"}, {"t": "Menu"}, {"t": "Menu", "n": "Other"}]})"));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().developerDescription(), "Invalid entry point metadata");
}

TEST(NQApplicationEntryPoint, TypeFromObjectType) {
    EXPECT_EQ(NQApplicationEntryPointTypeFromObjectType(NQObjectType::Dashboard),
              NQApplicationEntryPointType::Menu);
    EXPECT_EQ(NQApplicationEntryPointTypeFromObjectType(NQObjectType::WorkWith),
              NQApplicationEntryPointType::WorkWith);
    EXPECT_EQ(NQApplicationEntryPointTypeFromObjectType(NQObjectType::Panel),
              NQApplicationEntryPointType::WorkWith);
    // These types have no matching entry point type and give an empty result. Procedure and Theme
    // are also the two that the metadata cases report as unsupported.
    for (NQObjectType other :
         {NQObjectType::None, NQObjectType::Image, NQObjectType::Theme, NQObjectType::Procedure}) {
        EXPECT_FALSE(NQApplicationEntryPointTypeFromObjectType(other));
    }
}

// The round trip asks for the base class, so the archive itself has to carry the concrete class
// for the cast to WorkWith to succeed. The properties mix a string, an integer and a boolean and
// are compared as one value.
TEST(NQApplicationEntryPoint, ArchivesWithItsTypeAndProperties) {
    auto original = workWith("Customers", NQValue::dictionary({{"appTitle", NQValue::string("Customers")},
                                                               {"appSyncSendCriteria", NQValue::integer(1)},
                                                               {"appEnableIntSec", NQValue::boolean(true)}}));
    auto back = nqtest::roundTrip<NQApplicationEntryPoint>(original);
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::dynamic_pointer_cast<NQApplicationEntryPoint_WorkWith>(back));
    EXPECT_EQ(back->appEntryPointName(), "Customers");
    EXPECT_EQ(back->appEntryPointProperties(), original->appEntryPointProperties());

    // Absent properties must come back absent and not turn into an empty dictionary on the way.
    auto menu = nqtest::roundTrip<NQApplicationEntryPoint>(
        std::make_shared<NQApplicationEntryPoint_Menu>("Main", NQValue()));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->appEntryPointType(), NQApplicationEntryPointType::Menu);
    EXPECT_TRUE(menu->appEntryPointProperties().isAbsent());

    // The lambda writes the archived fields by hand. The name is required: an archive that lacks
    // it, or that holds an integer under its key, does not decode.
    EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationEntryPoint_Menu>(
        [](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::dictionary({}), "appEPProperties.nq"); }));
    EXPECT_FALSE(nqtest::decodeImpostor<NQApplicationEntryPoint_Menu>(
        [](NQKeyedArchiver& coder) { coder.encodeInteger(3, "appEPName.nq"); }));
    // Properties are optional by contrast. A value of the wrong kind is dropped and the object
    // still decodes, with absent properties.
    auto oddProperties = nqtest::decodeImpostor<NQApplicationEntryPoint_Menu>([](NQKeyedArchiver& coder) {
        coder.encodeString("Main", "appEPName.nq");
        coder.encodeString("not a dictionary", "appEPProperties.nq");
    });
    ASSERT_TRUE(oddProperties);
    EXPECT_TRUE(oddProperties->appEntryPointProperties().isAbsent());
}

TEST(NQApplicationEntryPoint, DeepLinkBaseURLs) {
    auto urls = [](NQValue property) {
        return NQAppEntryPointDeepLinkBaseURLs(
            workWith("P", NQValue::dictionary({{"appDeepLinkBaseURL", property}})));
    };
    // The text is split at each semicolon, and pieces are neither trimmed nor dropped. Two
    // semicolons in a row therefore leave an empty piece between the two addresses, and blanks
    // around an address stay part of it.
    EXPECT_EQ(urls(NQValue::string("https://a;;https://b")),
              (std::vector<std::string>{"https://a", "", "https://b"}));
    EXPECT_EQ(urls(NQValue::string(" https://a ")), (std::vector<std::string>{" https://a "}));
    EXPECT_EQ(urls(NQValue::string("")), (std::vector<std::string>{""}));
    // A value that is not a string, a missing property and a null entry point all give an empty
    // list.
    EXPECT_TRUE(urls(NQValue::integer(1)).empty());
    EXPECT_TRUE(NQAppEntryPointDeepLinkBaseURLs(workWith("P")).empty());
    EXPECT_TRUE(NQAppEntryPointDeepLinkBaseURLs(nullptr).empty());
}

// The main index starts at 0 even while there are no entry points, and then it selects nothing, so
// both the entry point and the name are empty.
TEST(NQApplicationDescriptor, MainEntryPointAndName) {
    NQApplicationDescriptor application(NQURL::URLWithString("https://example.com/app/"));
    EXPECT_EQ(application.mainEntryPointIndex(), 0u);
    EXPECT_FALSE(application.appEntryPoint());
    EXPECT_FALSE(application.appName());
    EXPECT_EQ(application.appServerBaseUrl()->absoluteString(), "https://example.com/app/");

    // The name follows the selected entry point: its appTitle property if it has one, otherwise
    // its own name. Index 0 thus gives "Customers", and index 1 gives "Welcome" rather than
    // "Home".
    application.setEntryPoints(
        {workWith("Customers"),
         workWith("Home", NQValue::dictionary({{"appTitle", NQValue::string("Welcome")}}))});
    EXPECT_EQ(application.appEntryPoint()->appEntryPointName(), "Customers");
    EXPECT_EQ(application.appName(), "Customers");
    application.setMainEntryPointIndex(1);
    EXPECT_EQ(application.appName(), "Welcome");
    // With two entry points, index 2 is one past the end. The setter takes it, and the getters
    // answer empty instead of failing.
    application.setMainEntryPointIndex(2);
    EXPECT_FALSE(application.appEntryPoint());
    EXPECT_FALSE(application.appName());
}

TEST(NQApplicationDescriptor, AnswersOnlyItsOwnOptionalOperations) {
    auto descriptor = std::make_shared<NQApplicationDescriptor>();
    descriptor->setDesc("A travel agency");
    descriptor->setUser("alice");
    // The calls go through the base type, as from a caller that knows only NQApplication.
    // Operations for which the descriptor has nothing to say answer an empty value, so callers
    // have to check before using one.
    std::shared_ptr<NQApplication> application = descriptor;
    EXPECT_FALSE(application->appServerBaseUrl());
    EXPECT_EQ(application->appDescription(), "A travel agency");
    EXPECT_EQ(application->appUser(), "alice");
    EXPECT_FALSE(application->appUUID());
    EXPECT_FALSE(application->appVersion());
    EXPECT_FALSE(application->appServerType());
    EXPECT_FALSE(application->appEnableTestMode());
    EXPECT_FALSE(application->appMiniAppId());
}
