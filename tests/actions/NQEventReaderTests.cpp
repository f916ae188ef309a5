// Reading the events of panels and menus: their names, modes, types,
// parameters and root actions, the looks collected by event name, and the
// errors, which end the whole list and say where.

#include "actions/NQActionTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQEventReader.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <gtest/gtest.h>

namespace {

using nqtest::json;
using Looks = std::optional<NQEventReader::ActionUIDescriptorsByName>;
using Placements = std::optional<NQEventReader::ActionBarUIDescriptorsByName>;

class NQEventReaderTest : public testing::Test {
protected:
    void SetUp() override { NQUtilities::setShowDeveloperInfo(true); }

    NQResult<std::shared_ptr<NQWorkWithActions>> read(std::string_view metadata,
                                                      NQEventReader::UIDescriptorPlaces places = {}) {
        return NQEventReader::workWithActionsFromMetadata(context, json(metadata), places);
    }
    std::vector<std::shared_ptr<NQEventDescriptor>> events(std::string_view metadata) {
        auto actions = read(metadata);
        EXPECT_TRUE(actions.has_value()) << metadata << ": " << nqtest::failureMessage(actions);
        return actions && *actions ? (*actions)->events() : std::vector<std::shared_ptr<NQEventDescriptor>>();
    }
    std::shared_ptr<NQEventDescriptor> event(std::string_view metadata, bool infer, NQEventType defaultType) {
        auto read = NQEventReader::eventDescriptorFromMetadata(context, json(metadata), {"components", "action"},
                                                               nullptr, nullptr, infer, defaultType);
        EXPECT_TRUE(read.has_value()) << metadata << ": " << nqtest::failureMessage(read);
        return read ? *read : nullptr;
    }

    NQScopedUtilitiesSwitches switches;
    NQReadContext context;
};

TEST_F(NQEventReaderTest, EventsWithTheirModesAndRootActions) {
    auto list = events(R"({"action": {"@name": "Refresh", "@mode": "normal", "@Link": "a.b"}})");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->eventName(), "Refresh");
    EXPECT_EQ(list[0]->eventActionErrorHandlingMode(), NQActionErrorHandlingMode::Normal);
    EXPECT_EQ(nqtest::actionShape(list[0]->eventRootActionDescriptor()), "link:http://a.b");
    EXPECT_TRUE(nqtest::parentLinksHold(list[0]->eventRootActionDescriptor()));

    auto two = events(R"({"action": [
        {"@Name": "Save", "@mode": "Normal", "@statementName": "composite",
         "block": {"@Link": "a.b", "components": {"action": {"@Link": "c.d"}}}},
        {"@name": "Idle"}]})");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->eventName(), "Save");
    EXPECT_EQ(two[0]->eventActionErrorHandlingMode(), NQActionErrorHandlingMode::Composite);
    EXPECT_EQ(nqtest::actionShape(two[0]->eventRootActionDescriptor()), "composite[link:http://a.b[link:http://c.d]]");
    EXPECT_EQ(nqtest::actionShape(two[1]->eventRootActionDescriptor()), "unsupported");

    auto empty = read(R"({"action": []})");
    ASSERT_TRUE(empty.has_value() && *empty);
    EXPECT_TRUE((*empty)->events().empty());
    for (const char* none : {"null", "{}", R"({"action": null})"}) {
        auto nothing = read(none);
        ASSERT_TRUE(nothing.has_value()) << none;
        EXPECT_FALSE(*nothing) << none;
    }
}

TEST_F(NQEventReaderTest, TheTypeComesFromItsNameOrIsInferredFromADottedEventName) {
    struct Case {
        const char* metadata;
        bool infer;
        NQEventType type;
    };
    const Case cases[] = {
        {R"({"@name": "Device.Shake"})", true, NQEventType::ExternalObject},
        {R"({"@name": "Device.Shake"})", false, NQEventType::Subroutine},
        {R"({"@name": "Device.Shake", "@actionType": "Subroutine"})", true, NQEventType::Subroutine},
        {R"({"@name": "Device.Shake", "@actionType": "Whatever"})", true, NQEventType::Subroutine},
        {R"({"@name": "Start", "@actionType": "ExternalObject"})", false, NQEventType::ExternalObject},
        {R"({"@name": "Start"})", true, NQEventType::Subroutine},
    };
    for (const Case& c : cases) {
        auto read = event(c.metadata, c.infer, NQEventType::Subroutine);
        ASSERT_TRUE(read) << c.metadata;
        EXPECT_EQ(read->eventType(), c.type) << c.metadata << " infer " << c.infer;
    }
    auto withParameters = event(R"({"@name": "Start", "eventParameters": {"parameter": [{"@value": "1"}]}})", false,
                                NQEventType::Plain);
    ASSERT_TRUE(withParameters);
    EXPECT_TRUE(withParameters->eventActionParametersDescriptor());
    EXPECT_FALSE(event(R"({"@name": "Start", "eventParameters": null})", false, NQEventType::Plain)->eventActionParametersDescriptor());
}

TEST_F(NQEventReaderTest, LooksAreCollectedByNameAndDefaultOnesLeftOutWhenAsked) {
    const char* metadata = R"({"action": [
        {"@name": "Plain"},
        {"@name": "High", "@priority": "High"},
        {"@name": "Shown", "@caption": "Go", "@Link": "a.b"},
        {"@name": "Shown", "@caption": "Go again"}]})";
    Looks looks;
    Placements placements;
    ASSERT_TRUE(read(metadata, {&looks, &placements, true}).has_value());
    ASSERT_TRUE(looks && placements);
    EXPECT_EQ(looks->size(), 1u);
    EXPECT_EQ(looks->at("Shown")->caption(), "Go again"); // the later event of a name replaces the earlier
    EXPECT_EQ(placements->size(), 1u);
    EXPECT_TRUE(placements->contains("High"));

    ASSERT_TRUE(read(metadata, {&looks, &placements, false}).has_value());
    EXPECT_EQ(looks->size(), 3u);
    EXPECT_EQ(placements->size(), 3u);

    Looks onlyLooks;
    ASSERT_TRUE(read(R"({"action": {"@name": "Plain"}})", {&onlyLooks, nullptr, true}).has_value());
    EXPECT_FALSE(onlyLooks); // never handed out empty

    Looks untouched = NQEventReader::ActionUIDescriptorsByName{};
    ASSERT_TRUE(read("null", {&untouched, nullptr, false}).has_value());
    EXPECT_TRUE(untouched);
}

TEST_F(NQEventReaderTest, TheFirstBadEventEndsTheListWithItsMessageAndPlace) {
    struct Case {
        const char* metadata;
        const char* message;
        const char* path;
    };
    const Case cases[] = {
        {R"([])", "Expected metadata for event descriptors to be a JSON object.", ""},
        {R"({"action": [{"@name": "A"}, 3]})", "Expected metadata for an event descriptor to be a JSON object.",
         "action[1]"},
        {R"({"action": {"@name": "", "@Name": "Named"}})", "Event descriptor's must have a name.", "action[0]"},
        {R"({"action": [{"@name": "A", "@Link": "a.b", "components": {"action": [{"@Link": "c.d"}, 7]}}]})",
         "Expected metadata for an action descriptor to be a JSON object.", "action[0].components.action[1]"},
        {R"({"action": {"@name": "A", "@caption": "x", "@priority": "High"}, "x": 1})", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Looks looks = NQEventReader::ActionUIDescriptorsByName{};
        auto result = read(c.metadata, {&looks, nullptr, false});
        if (!c.message) {
            EXPECT_TRUE(result.has_value()) << c.metadata;
            continue;
        }
        ASSERT_FALSE(result.has_value()) << c.metadata;
        EXPECT_EQ(nqtest::failureMessage(result), c.message) << c.metadata;
        EXPECT_EQ(NQReadContext::pathOfError(result.error()).value_or(""), c.path) << c.metadata;
        EXPECT_FALSE(looks) << c.metadata;
    }
    EXPECT_EQ(NQEventReader::actionErrorHandlingModeFromMetadata("composite"), NQActionErrorHandlingMode::Composite);
    EXPECT_EQ(NQEventReader::actionErrorHandlingModeFromMetadata(std::nullopt), NQActionErrorHandlingMode::Composite);
}

} // namespace
