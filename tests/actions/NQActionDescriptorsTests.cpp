// The descriptors of events and actions: parent links, the defaults of the
// kinds, multiline properties and the archive.

#include "actions/NQActionTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionCallBusinessComponentDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallObjectDescriptorWithType.h"
#include "NQObjectsModel/actions/NQActionCallProcedureDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallWorkWithDescriptor.h"
#include "NQObjectsModel/actions/NQActionCompositeDescriptor.h"
#include "NQObjectsModel/actions/NQActionForInLoopDescriptor.h"
#include "NQObjectsModel/actions/NQActionUnsupportedDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"

#include <gtest/gtest.h>

namespace {

using nqtest::actionShape;
using nqtest::json;

// Makes a new object on each call, because an action placed in a tree takes on that tree's parent
// links and must not be shared between trees.
std::shared_ptr<NQActionDescriptorBase> unsupported() {
    return std::make_shared<NQActionUnsupportedDescriptor>();
}

// EXPECT records a failure but does not stop the test, so a refused read comes back as null.
// Callers check for null with ASSERT_NE before they use the action.
std::shared_ptr<NQActionDescriptorBase> read(std::string_view metadata) {
    auto action = nqtest::readAction(json(metadata));
    EXPECT_TRUE(action.has_value()) << metadata << ": " << nqtest::failureMessage(action);
    return action ? *action : nullptr;
}

} // namespace

// The tree is event, loop, inner, leaf, with body held by the loop beside its component actions.
// Links are followed upward from several depths, first in the built tree and then in one decoded
// from an archive.
TEST(NQActionDescriptors, ParentLinksLeadToTheEventExceptBelowALoopBody) {
    // The main function of the tests has already made this call, so it has to bear being repeated,
    // here and in the tests below.
    NQObjectsModelInitialize();
    auto leaf = unsupported();
    auto inner =
        NQActionDescriptorBase::create<NQActionCompositeDescriptor>(NQActionDescriptor::Actions{leaf});
    auto body = NQActionDescriptorBase::create<NQActionCompositeDescriptor>(
        NQActionDescriptor::Actions{unsupported()});
    auto loop = NQActionDescriptorBase::create<NQActionForEachLineDescriptor>(
        body, nullptr, NQActionDescriptor::Actions{inner});
    auto event = NQEventDescriptor::create("Refresh", NQEventType::Plain, nullptr, loop);

    EXPECT_EQ(loop->actionEventDescriptor(), event);
    // The loop's parent is the event, which is not an action, so the parent action is null
    // although the event can still be found.
    EXPECT_EQ(loop->parentActionDescriptor(), nullptr);
    EXPECT_EQ(inner->parentActionDescriptor(), loop);
    // Three steps up: leaf to inner, inner to loop, loop to event. The leaf came from make_shared
    // and got its link when inner was created around it.
    EXPECT_EQ(leaf->actionEventDescriptor(), event);
    // The loop does not link its body back to itself. The chain of an action inside the body
    // therefore ends at the body: its parent action is found, its event is not.
    EXPECT_EQ(body->parentElement(), nullptr);
    EXPECT_EQ(body->actionEventDescriptor(), nullptr);
    EXPECT_EQ(body->actionComponentActions()[0]->parentActionDescriptor(), body);
    EXPECT_EQ(std::dynamic_pointer_cast<NQActionDescriptorBase>(body->actionComponentActions()[0])
                  ->actionEventDescriptor(),
              nullptr);

    auto decoded = nqtest::roundTrip<NQEventDescriptor>(event);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->eventName(), "Refresh");
    auto root = std::dynamic_pointer_cast<NQActionDescriptorBase>(decoded->eventRootActionDescriptor());
    ASSERT_NE(root, nullptr);
    // Shapes are compared because the decoded tree consists of new objects, so pointers into the
    // original tree cannot match.
    EXPECT_EQ(actionShape(root), actionShape(loop));
    // The links must lead to the decoded event, not to the one that was archived. The event is
    // thus the root from which the decoded links are checked.
    EXPECT_EQ(root->actionEventDescriptor(), decoded);
    // The first index reaches inner and the second reaches leaf, the deepest action below the
    // event.
    auto decodedLeaf = std::dynamic_pointer_cast<NQActionDescriptorBase>(
        root->actionComponentActions()[0]->actionComponentActions()[0]);
    EXPECT_EQ(decodedLeaf->actionEventDescriptor(), decoded);
    EXPECT_TRUE(nqtest::parentLinksHold(root));
}

// The leaf has a living parent while it is archived, so the null parent after decoding shows that
// the archive does not bring the composite along.
TEST(NQActionDescriptors, AnActionArchivedAloneKeepsNoParent) {
    NQObjectsModelInitialize();
    auto leaf = unsupported();
    auto composite =
        NQActionDescriptorBase::create<NQActionCompositeDescriptor>(NQActionDescriptor::Actions{leaf});
    auto decoded = nqtest::roundTrip<NQActionDescriptorBase>(leaf);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->parentElement(), nullptr);
    EXPECT_EQ(decoded->actionType(), NQActionType::Unsupported);
    EXPECT_EQ(decoded->actionParametersDescriptor(), nullptr);
    EXPECT_TRUE(decoded->actionComponentActions().empty());
    // Archiving the leaf must leave the composite as it was; using the composite here also shows
    // that it outlived the round trip.
    EXPECT_EQ(composite->actionComponentActions().size(), 1u);
}

TEST(NQActionDescriptors, AnEmptyComponentListIsNoneAndIsNotArchived) {
    NQObjectsModelInitialize();
    auto composite =
        NQActionDescriptorBase::create<NQActionCompositeDescriptor>(NQActionDescriptor::Actions{});
    EXPECT_TRUE(composite->actionComponentActions().empty());
    // The callback writes the keys of the archive by hand, and here it writes none. A missing
    // component list decodes as an empty one instead of refusing the object.
    auto decoded = nqtest::decodeImpostor<NQActionCompositeDescriptor>([](NQKeyedArchiver&) {});
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(decoded->actionComponentActions().empty());
    // A key that is present with the wrong kind of value is not treated as missing: a string where
    // the list belongs refuses the whole object.
    auto refused = nqtest::decodeImpostor<NQActionCompositeDescriptor>(
        [](NQKeyedArchiver& coder) { coder.encodeString("x", "componentActions.nq"); });
    EXPECT_EQ(refused, nullptr);
}

TEST(NQActionDescriptors, TheShortFormsGiveTheDefaults) {
    NQObjectsModelInitialize();
    // These objects can live on the stack because the test reads plain values and follows no
    // parent links.
    NQActionCallBusinessComponentDescriptor businessComponent("Customer", nullptr, {});
    EXPECT_EQ(businessComponent.actionCallMode(), 1);
    EXPECT_FALSE(businessComponent.actionBCCallBatch());
    EXPECT_EQ(businessComponent.actionBCApplyToType(), 0);
    EXPECT_EQ(businessComponent.actionBCVariable(), nullptr);
    NQActionCallWorkWithDescriptor panel("Customers", nullptr, {});
    EXPECT_EQ(panel.actionCallMode(), 1);
    EXPECT_FALSE(panel.actionSelfEdit());
    EXPECT_EQ(panel.actionWWComponent(), std::nullopt);
    EXPECT_EQ(panel.actionCallObjectType(), NQActionCallObjectType::WorkWith);
    NQActionCallProcedureDescriptor procedure("Save", nullptr, {});
    // A procedure call without multiline properties is not multiline, yet its iteration type still
    // answers All. Code that needs to know whether to iterate must ask isActionMultiline first.
    EXPECT_FALSE(procedure.isActionMultiline());
    EXPECT_EQ(procedure.actionMultilineIterationType(), NQMultilineActionIterationType::All);
    EXPECT_EQ(procedure.actionMultilineGridControlName(), std::nullopt);
    // Unlike the procedure call above, the loop counts as multiline even when its properties are
    // null.
    NQActionForEachLineDescriptor loop(unsupported(), nullptr, {});
    EXPECT_TRUE(loop.isActionMultiline());
    EXPECT_EQ(loop.actionMultilineIterationType(), NQMultilineActionIterationType::All);
}

// The http prefix goes in front of the whole text, so the path and query of the first case stay
// intact. The mailto case shows that a scheme counts even without two slashes after it.
TEST(NQActionDescriptors, ALinkWithoutSchemeOpensOverHTTP) {
    NQObjectsModelInitialize();
    const struct {
        std::string_view text;
        std::string_view url;
    } cases[] = {
        {"www.example.com/a?b=1", "http://www.example.com/a?b=1"},
        {"https://example.com", "https://example.com"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
    };
    for (const auto& c : cases) {
        auto link = NQActionDescriptorBase::create<NQActionLinkDescriptor>(
            *NQURL::URLWithString(c.text), nullptr, NQActionDescriptor::Actions{});
        EXPECT_EQ(link->actionLinkURL()->absoluteString(), c.url);
        // The round trip starts from the completed URL and must give the same text, so the prefix
        // may not be added a second time on decoding.
        auto decoded = nqtest::roundTrip<NQActionLinkDescriptor>(link);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->actionLinkURL()->absoluteString(), c.url);
    }
    // A link has no default URL: an archive without one is refused.
    EXPECT_EQ(nqtest::decodeImpostor<NQActionLinkDescriptor>([](NQKeyedArchiver&) {}), nullptr);
}

TEST(NQActionDescriptors, EventTypeNames) {
    EXPECT_EQ(NQEventTypeFromString("ExternalObject"), NQEventType::ExternalObject);
    EXPECT_EQ(NQEventTypeFromString("Subroutine"), NQEventType::Subroutine);
    // Names match by exact case, so the lowercase spelling is unknown and gives the default passed
    // in. An empty or absent name does the same, while the form without a default parameter falls
    // back to Plain.
    EXPECT_EQ(NQEventTypeFromStringWithDefault("externalobject", NQEventType::Plain), NQEventType::Plain);
    EXPECT_EQ(NQEventTypeFromStringWithDefault("", NQEventType::Subroutine), NQEventType::Subroutine);
    EXPECT_EQ(NQEventTypeFromStringWithDefault(std::nullopt, NQEventType::ExternalObject),
              NQEventType::ExternalObject);
    EXPECT_EQ(NQEventTypeFromString("Other"), NQEventType::Plain);
}

TEST(NQActionDescriptors, MultilinePropertiesFromMetadata) {
    NQObjectsModelInitialize();
    // A statement name that begins with lowercase foreachline selects the @ForEachLine keys, and
    // the suffix in foreachlineX does not matter. Other names, including ForEachLine with
    // capitals, use @forEachLine and @forEachGrid. That is why the second case yields nothing: its
    // key belongs to the other form. The value must be exactly "selected" to give Selection;
    // "Selected" and "x" give All, and an empty value gives no properties.
    const struct {
        std::string_view metadata;
        // An empty type means that no properties object is expected, and the grid is then not
        // looked at.
        std::optional<NQMultilineActionIterationType> type;
        std::optional<std::string> grid;
    } cases[] = {
        {R"({"@statementName": "foreachline", "@ForEachLineType": "selected", "@ForEachLineGrid": "Grid1"})",
         NQMultilineActionIterationType::Selection, "Grid1"},
        {R"({"@statementName": "foreachline", "@forEachLine": "selected"})", std::nullopt, std::nullopt},
        {R"({"@forEachLine": "all", "@forEachGrid": "Lines"})", NQMultilineActionIterationType::All, "Lines"},
        {R"({"@forEachLine": "Selected"})", NQMultilineActionIterationType::All, std::nullopt},
        {R"({"@statementName": "ForEachLine", "@forEachLine": "selected", "@forEachGrid": "G"})",
         NQMultilineActionIterationType::Selection, "G"},
        {R"({"@statementName": "foreachlineX", "@ForEachLineType": "x"})",
         NQMultilineActionIterationType::All, std::nullopt},
        {R"({"@forEachLine": ""})", std::nullopt, std::nullopt},
        {R"({})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto properties =
            NQMultilineActionProperties::multilineActionPropertiesWithMetadata(json(c.metadata));
        ASSERT_TRUE(properties.has_value()) << c.metadata;
        // Metadata without multiline settings is a success that holds a null pointer, not an
        // error. The two levels are checked apart, and the rest of the loop body would dereference
        // that null.
        if (!c.type) {
            EXPECT_EQ(*properties, nullptr) << c.metadata;
            continue;
        }
        ASSERT_NE(*properties, nullptr) << c.metadata;
        EXPECT_EQ((*properties)->iterationType(), *c.type) << c.metadata;
        EXPECT_EQ((*properties)->gridControlName(), c.grid) << c.metadata;
        auto decoded = nqtest::roundTrip<NQMultilineActionProperties>(*properties);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->iterationType(), *c.type);
        EXPECT_EQ(decoded->gridControlName(), c.grid);
    }
    // Null metadata counts as having no settings, whereas an array is an error: a wrong kind of
    // value is reported, a missing one is not.
    EXPECT_EQ(*NQMultilineActionProperties::multilineActionPropertiesWithMetadata(NQValue()), nullptr);
    auto refused = NQMultilineActionProperties::multilineActionPropertiesWithMetadata(json("[1]"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(nqtest::failureMessage(refused), "Multline action properties invalid metadata.");
    // An iteration type of 2 gives null even though a grid name is supplied; it is not replaced by
    // All.
    EXPECT_EQ(NQMultilineActionProperties::multilineActionPropertiesWithIterationType(2, "G"), nullptr);
}

// What the reader accepts, the decoder must accept too. If decoding demanded a part that metadata
// may leave out, a model could be read and archived but not loaded again.
TEST(NQActionDescriptors, LoopsReadWithoutOptionalPartsComeBackFromTheArchive) {
    NQObjectsModelInitialize();
    auto forEachLine =
        read(R"({"@statementName": "foreachline", "ForEachLineStatementBlock": {"@Link": "a.b"}})");
    ASSERT_NE(forEachLine, nullptr);
    // No type key is present, so the loop carries no properties object at all rather than one
    // filled with defaults.
    EXPECT_EQ(std::dynamic_pointer_cast<NQActionForEachLineDescriptor>(forEachLine)->multilineProperties(),
              nullptr);
    auto decodedLoop = nqtest::roundTrip<NQActionForEachLineDescriptor>(forEachLine);
    ASSERT_NE(decodedLoop, nullptr);
    // The block's link a.b has no scheme, so its shape shows the http prefix. The block itself
    // also has to survive the round trip.
    EXPECT_EQ(actionShape(decodedLoop), "foreach0{link:http://a.b}");

    // The metadata names a collection and a block but no variable. The variable stays null and
    // must not stop the loop from being decoded.
    auto forIn = read(R"({"@statementName": "forin", "ForInCollectionExpression": {"@exprType": "number",
        "@exprValue": "3"}, "ForInStatementBlock": {"@Link": "a.b"}})");
    ASSERT_NE(forIn, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<NQActionForInLoopDescriptor>(forIn)->actionForInVariableDescriptor(),
              nullptr);
    auto decodedForIn = nqtest::roundTrip<NQActionForInLoopDescriptor>(forIn);
    ASSERT_NE(decodedForIn, nullptr);
    EXPECT_EQ(actionShape(decodedForIn), "forin{link:http://a.b}");
    EXPECT_NE(decodedForIn->actionForInCollectionExpression(), nullptr);
}

// Decoding gives null when a key that the object cannot do without is missing or holds a value out
// of range, so no half-filled descriptor comes out of an archive.
TEST(NQActionDescriptors, RequiredKeysRefuseTheArchive) {
    NQObjectsModelInitialize();
    // An archive without the events key is refused, in contrast to the composite, whose missing
    // component list is read as empty.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithActions>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQActionCallProcedureDescriptor>([](NQKeyedArchiver&) {}), nullptr);
    // The object name alone does not make an external object call.
    EXPECT_EQ(nqtest::decodeImpostor<NQActionCallExternalObjectDescriptor>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Obj", "callObjectName.nq"); }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQActionForEachLineDescriptor>([](NQKeyedArchiver&) {}), nullptr);
    // A block alone is not enough for a for-in loop, although the loop may lack its variable, as
    // the test above shows.
    EXPECT_EQ(nqtest::decodeImpostor<NQActionForInLoopDescriptor>([](NQKeyedArchiver& coder) {
                  coder.encodeObject(std::make_shared<NQActionUnsupportedDescriptor>(), "blk.nq");
              }),
              nullptr);
    // The name is written so that its absence cannot be the reason for the refusal. The type 9 is
    // under test: it must not be turned into some default type.
    EXPECT_EQ(nqtest::decodeImpostor<NQActionCallObjectDescriptorWithType>([](NQKeyedArchiver& coder) {
                  coder.encodeString("Obj", "callObjectName.nq");
                  coder.encodeInteger(9, "callObjectType.nq");
              }),
              nullptr);
    // The same pattern for events: with a valid name in place, the event type 3 is refused.
    // Reading an unknown name from metadata is more lenient and gives Plain.
    EXPECT_EQ(nqtest::decodeImpostor<NQEventDescriptor>([](NQKeyedArchiver& coder) {
                  coder.encodeString("E", "name.nq");
                  coder.encodeInteger(3, "eventType.nq");
              }),
              nullptr);
}

TEST(NQActionDescriptors, EventsAreAddedOnlyInsideThePrototypingHost) {
    NQObjectsModelInitialize();
    // Declared before setIsZMW is called, because that switch belongs to the process and not to
    // this test; the guard has to be in place before it changes.
    NQScopedUtilitiesSwitches switches;
    auto first = NQEventDescriptor::create("A", NQEventType::Plain, nullptr, nullptr);
    auto actions = std::make_shared<NQWorkWithActions>(NQWorkWithActions::Events{first});
    // This copy is taken before anything is added. Its size is checked again at the end to show
    // that adding an event does not alter a list handed out earlier.
    NQWorkWithActions::Events before = actions->events();
    // With the switch still off, the call neither reports an error nor adds the event; the size
    // stays 1.
    actions->internalAddEvent(NQEventDescriptor::create("B", NQEventType::Plain, nullptr, nullptr));
    EXPECT_EQ(actions->events().size(), 1u);
    NQUtilities::setIsZMW(true);
    // The second attempt uses Subroutine where the ignored one used Plain, so the type checked
    // after decoding tells which of the two events named B was kept.
    actions->internalAddEvent(NQEventDescriptor::create("B", NQEventType::Subroutine, nullptr, nullptr));
    ASSERT_EQ(actions->events().size(), 2u);
    EXPECT_EQ(before.size(), 1u);
    // An event added later is archived along with the one given at construction, and their order
    // is preserved.
    auto decoded = nqtest::roundTrip<NQWorkWithActions>(actions);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->events().size(), 2u);
    EXPECT_EQ(decoded->events()[1]->eventName(), "B");
    EXPECT_EQ(decoded->events()[1]->eventType(), NQEventType::Subroutine);
    EXPECT_TRUE(NQWorkWithActions().events().empty());
}
