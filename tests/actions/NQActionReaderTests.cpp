// Reading actions: the kind told by the keys, component actions, loop
// bodies, calls that are dropped and the errors, which say where.

#include "actions/NQActionTestSupport.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedPlatformState.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionCallBusinessComponentDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallWorkWithDescriptor.h"
#include "NQObjectsModel/actions/NQActionKinds.h"

#include <gtest/gtest.h>

namespace {

using nqtest::actionShape;
using nqtest::json;

constexpr std::string_view procedure = "84a12160-f59b-4ad7-a683-ea4481ac23e9";
// Object ids that stand before the name in a "@call" reference of the form id-Name.
// CallModesAndFlags joins them to "-Customer" and "-Home", and the id alone decides which
// descriptor class the call is read into.
constexpr std::string_view businessComponent = "1db606f2-af09-4cf9-a3b5-b481519d28f6";
constexpr std::string_view panel = "d82625fd-5892-40b0-99c9-5c8559c197fc";

// Folds both outcomes into one string, so a table row can expect a shape or an "error: " text with
// the same comparison. A call that was dropped reads as success with a null action, which
// actionShape prints as "none".
std::string shapeOf(std::string_view metadata) {
    auto action = nqtest::readAction(json(metadata));
    return action ? actionShape(*action) : "error: " + nqtest::failureMessage(action);
}

// The error's message and where it was met.
std::string errorOf(std::string_view metadata) {
    // An unexpected success comes back as "read: " and the shape, so the failing comparison shows
    // what was read instead of an error.
    auto action = nqtest::readAction(json(metadata));
    if (action) {
        return "read: " + actionShape(*action);
    }
    // An error met at the outermost action has no path, and the text then ends in " at " with
    // nothing behind it. Rows in ErrorsSayWhere count on that ending.
    return nqtest::failureMessage(action) + " at " + NQReadContext::pathOfError(action.error()).value_or("");
}

// Returns null both when the read fails and when the action is of another class, so callers assert
// on the pointer before using it. EXPECT is used here because ASSERT returns without a value and
// does not compile in a function that returns one.
template <typename T> std::shared_ptr<T> readAs(std::string_view metadata) {
    auto action = nqtest::readAction(json(metadata));
    EXPECT_TRUE(action.has_value()) << metadata << ": " << nqtest::failureMessage(action);
    return action ? std::dynamic_pointer_cast<T>(*action) : nullptr;
}

// Errors with their messages.
class NQActionReaderTest : public testing::Test {
protected:
    // The tests compare full message texts, so developer info is on before each test body. The
    // member below is constructed before this runs and destroyed after the body has finished.
    void SetUp() override { NQUtilities::setShowDeveloperInfo(true); }
    NQScopedUtilitiesSwitches switches;
};

} // namespace

// Rows pair metadata with the one-line shape of what is read; the number after "call" is the
// object type code chosen by the id. When several key sets are present, the order of the checks
// counts: a row with both "@call" and "@assignVariable" is a call. A key whose value has the wrong
// type does not match, so "@call": 42 beside a "@Link" gives the link, while "@call" as an array
// with nothing else is unsupported.
TEST_F(NQActionReaderTest, TheKeySetsTellTheKind) {
    const struct {
        std::string_view metadata;
        std::string_view shape;
    } cases[] = {
        {R"({"@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Save", "@assignVariable": "&X", "@assignValue": "1"})",
         "call1:Save"},
        {R"({"@Data": "9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Menu"})", "call5:Menu"},
        {R"({"@call": ["84a12160-f59b-4ad7-a683-ea4481ac23e9-Save"]})", "unsupported"},
        {R"({"@call": 42, "@Link": "a.b"})", "link:http://a.b"},
        {R"({"@statementName": "ForIn", "ForInCollectionExpression": {"@exprType": "number", "@exprValue": "1"},
            "ForInStatementBlock": {"@Link": "a.b"}})",
         "forin{link:http://a.b}"},
        {R"({"@statementName": "ForEachLine"})", "unsupported"},
        {R"({"@statementName": "Composite", "block": {"@Link": "a.b"}})", "unsupported"},
        {R"({"@statementName": "composite", "block": {"@Link": "a.b"}})", "composite[link:http://a.b]"},
        {R"({"@statementName": "composite"})", "composite"},
        {R"({"@statementName": 3})", "unsupported"},
        {R"({"@Link": ""})", "unsupported"},
        {R"({"@Link": "", "@statementName": "composite"})", "composite"},
        {R"({"nothing": "here"})", "unsupported"},
        {R"({"@call": "2a9e9aba-d2de-4801-ae7f-5e3819222daf-K", "parameters": {"parameter": {"@value": "1"}}})",
         "call7:K(const 1)"},
        {R"({"@call": "00000000-0000-0000-0000-000000000000-K"})", "call6:K"},
        {R"({"@call": "c9584656-94b6-4ccd-890f-332d11fc2c25-K"})", "call4:K"},
        {R"({"@call": "15cf49b5-fc38-4899-91b5-395d02d79889-Customers"})", "call2:Customers"},
        {R"({"@call": "11111111-2222-3333-4444-555555555555-X", "parameters": 7,
            "components": {"action": {"@Link": "a.b"}}})",
         "call254:X"},
        {R"({"@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-P", "parameters": null,
            "Parameters": {"parameter": {"@value": "1"}}})",
         "call1:P"},
        {R"({"@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-P", "Parameters": {"parameter": {"@value": "1"}}})",
         "call1:P(const 1)"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the metadata is printed because the
    // rows have no names. Some rows turn on small differences: "ForIn" is accepted in mixed case
    // but "Composite" and "ForEachLine" are not, an empty "@Link" is no link, and a "parameters"
    // key that is present but null still hides "Parameters".
    for (const auto& c : cases) {
        EXPECT_EQ(shapeOf(c.metadata), c.shape) << c.metadata;
    }
}

// The mode number depends on the class as well as on the name: "Edit" is 4 for a business
// component and 16 for a panel.
TEST_F(NQActionReaderTest, CallModesAndFlags) {
    auto edit =
        std::string(R"({"@call": ")") + std::string(businessComponent) + R"(-Customer", "@bcMode": "Edit"})";
    // No "@bcBatch" is given here, and the flag still reads true. Only the explicit false in the
    // next call turns it off.
    auto bc = readAs<NQActionCallBusinessComponentDescriptor>(edit);
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->actionCallMode(), 4);
    EXPECT_TRUE(bc->actionBCCallBatch());
    auto unbatched = readAs<NQActionCallBusinessComponentDescriptor>(
        std::string(R"({"@call": ")") + std::string(businessComponent) +
        R"(-Customer", "@bcMode": "Insert", "@bcBatch": false})");
    ASSERT_NE(unbatched, nullptr);
    EXPECT_EQ(unbatched->actionCallMode(), 2);
    EXPECT_FALSE(unbatched->actionBCCallBatch());

    auto panelEdit = readAs<NQActionCallWorkWithDescriptor>(
        std::string(R"({"@call": ")") + std::string(panel) +
        R"(-Home", "@bcMode": "Edit", "@selfEdit": true, "@instanceComponent": "Detail"})");
    ASSERT_NE(panelEdit, nullptr);
    EXPECT_EQ(panelEdit->actionCallMode(), 16);
    EXPECT_TRUE(panelEdit->actionSelfEdit());
    EXPECT_EQ(panelEdit->actionWWComponent(), "Detail");
    // The mode name is matched with its case: "edit" gives 1, where "Edit" on the same panel gave
    // 16. Without "@selfEdit" the flag is false.
    auto view = readAs<NQActionCallWorkWithDescriptor>(std::string(R"({"@call": ")") + std::string(panel) +
                                                       R"(-Home", "@bcMode": "edit"})");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->actionCallMode(), 1);
    EXPECT_FALSE(view->actionSelfEdit());

    // "@exoMethod" is required for this id, as ErrorsSayWhere shows. "@returnValue" fills only the
    // text of the target; the expression form stays null when the metadata has none.
    auto external = readAs<NQActionCallExternalObjectDescriptor>(
        R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Geo", "@exoMethod": "Locate", "@returnValue": "&Where"})");
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->actionExternalObjectMethod(), "Locate");
    EXPECT_EQ(external->actionExternalObjectReturnValue(), "&Where");
    EXPECT_FALSE(external->actionExternalObjectIsEvent());
    EXPECT_EQ(external->actionExternalObjectReturnValueExpression(), nullptr);
}

// "action" may hold one object or a list, and both nest the same way. The element "not a
// reference" is dropped without leaving a gap, so c.d is followed directly by i.j. A composite
// shows its block in the brackets where other actions show their components.
TEST_F(NQActionReaderTest, ComponentActionsAreReadInOrderAtEveryDepth) {
    EXPECT_EQ(
        shapeOf(R"({"@Link": "a.b", "components": {"action": [
        {"@Link": "c.d", "components": {"action": {"@statementName": "composite", "block": [
            {"@Link": "e.f", "components": {"action": {"@Link": "g.h"}}}]}}},
        {"@call": "not a reference"},
        {"@Link": "i.j"}]}})"),
        "link:http://a.b[link:http://c.d[composite[link:http://e.f[link:http://g.h]]]; link:http://i.j]");
    // An empty list or a null under "action" means no component actions. A null in place of the
    // whole "components" object is an error instead, as the third check shows.
    EXPECT_EQ(shapeOf(R"({"@Link": "a.b", "components": {"action": []}})"), "link:http://a.b");
    EXPECT_EQ(shapeOf(R"({"@Link": "a.b", "components": {"action": null}})"), "link:http://a.b");
    EXPECT_EQ(shapeOf(R"({"@Link": "a.b", "components": null})"),
              "error: Expected metadata for an action component to be a JSON object.");
}

// Dropping is not failing: the result holds a value, and that value is a null pointer. Code that
// reads an action therefore has to check the result first and the pointer second.
TEST_F(NQActionReaderTest, ACallThatIsNoReferenceIsDroppedWithOneLogLine) {
    NQScopedRecordingLogger logger;
    auto dropped = nqtest::readAction(json(R"({"@call": "Save"})"));
    ASSERT_TRUE(dropped.has_value());
    EXPECT_EQ(*dropped, nullptr);
    // "@Data" follows the same rule as "@call", and a dropped component leaves its parent readable
    // with no components.
    auto parent =
        nqtest::readAction(json(R"({"@Link": "a.b", "components": {"action": [{"@Data": "x-y"}]}})"));
    ASSERT_TRUE(parent.has_value());
    EXPECT_EQ(actionShape(*parent), "link:http://a.b");
    // The two reads above share this logger, so exactly two messages prove one line for each
    // dropped call, in reading order. The second also has to name the place, components.action[0],
    // since the parent's own text would not tell which element was dropped.
    std::vector<std::string> messages = logger->messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Save"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("x-y"), std::string::npos) << messages[1];
    EXPECT_NE(messages[1].find("components.action[0]"), std::string::npos) << messages[1];
}

// The path names keys from the outermost action inwards. An index appears only where the metadata
// holds a list: a bad second element is at components.action[1], a bad single object at
// components.action. A "components" value of the wrong type is reported at the action that holds
// it, so that row ends in an empty path.
TEST_F(NQActionReaderTest, ErrorsSayWhere) {
    const struct {
        std::string_view metadata;
        std::string_view error;
    } cases[] = {
        {R"([1])", "Expected metadata for an action descriptor to be a JSON object. at "},
        {R"({"@Link": "a.b", "components": {"action": [{"@Link": "c.d"}, 7]}})",
         "Expected metadata for an action descriptor to be a JSON object. at components.action[1]"},
        {R"({"@Link": "a.b", "components": [1]})",
         "Expected metadata for an action component to be a JSON object. at "},
        {R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Geo"})",
         "External object's method name is required. at "},
        {R"({"@Link": "a.b", "components": {"action": {"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Geo"}}})",
         "External object's method name is required. at components.action"},
        {R"({"@statementName": "forin", "ForInStatementBlock": {"@Link": "a.b"}})",
         " at ForInCollectionExpression"},
        {R"({"@statementName": "forin", "@ForInVariable": "&Missing",
            "ForInCollectionExpression": {"@exprType": "number", "@exprValue": "1"}})",
         "Could not find definition for variable '&Missing' at @ForInVariable"},
        {R"({"@statementName": "forin", "ForInCollectionExpression": {"@exprType": "number", "@exprValue": "1"}})",
         "Found For block without actions at ForInStatementBlock"},
        {R"({"@statementName": "foreachline", "ForEachLineStatementBlock": null})",
         "Found For block without actions at ForEachLineStatementBlock"},
        {R"({"@statementName": "foreachline", "ForEachLineStatementBlock": "x"})",
         "Found For block without actions at ForEachLineStatementBlock"},
        {R"({"@statementName": "foreachline", "ForEachLineStatementBlock": 4})",
         "Found For block without actions at ForEachLineStatementBlock"},
        {R"({"@statementName": "foreachline", "ForEachLineStatementBlock": []})",
         "Expected metadata for an action descriptor to be a JSON object. at ForEachLineStatementBlock"},
        {R"({"@statementName": "foreachline", "ForEachLineStatementBlock": {"@call": "none"}})",
         "Found For block without actions at ForEachLineStatementBlock"},
        {R"({"@statementName": "foreachline", "ForEachLineStatementBlock": [{"@Link": "a.b"}, 3]})",
         "Expected metadata for an action descriptor to be a JSON object. at "
         "ForEachLineStatementBlock[0].components.action[0]"},
    };
    // In the last row the 3 is element 1 of the loop's list, but its path is
    // ForEachLineStatementBlock[0].components.action[0]. Further elements are read as components
    // of the first one, so the count starts again at 0 below it.
    for (const auto& c : cases) {
        std::string error = errorOf(c.metadata);
        // Only the end is compared, because the row for a missing ForInCollectionExpression fixes
        // the path and leaves the message open.
        EXPECT_TRUE(error.ends_with(c.error)) << c.metadata << "\n" << error;
    }
    // An object with unknown keys still counts as a body, of the unsupported kind. Null, a string,
    // a number or a dropped call leaves the loop without actions and is refused.
    EXPECT_EQ(shapeOf(R"({"@statementName": "foreachline", "ForEachLineStatementBlock": {"x": 1}})"),
              "foreach0{unsupported}");
}

// A loop has one body action, so a list is folded into a tree: the first element becomes the root
// and the others are appended after the root's own components, in list order. For [A, B, C] the
// root A ends up with its own component, then B, then C.
TEST_F(NQActionReaderTest, AListBodyAddsItsFurtherElementsToTheRootByIdentity) {
    // B is equal to A's component, but only A, the list's first element, is the root.
    EXPECT_EQ(
        shapeOf(R"({"@statementName": "foreachline", "ForEachLineStatementBlock": [
        {"@Link": "a.a", "components": {"action": {"@Link": "a.a"}}},
        {"@Link": "a.a", "components": {"action": {"@Link": "b.b"}}},
        {"@Link": "c.c"}]})"),
        "foreach0{link:http://a.a[link:http://a.a; link:http://a.a[link:http://b.b]; link:http://c.c]}");
    // The second element here equals the root's own component down to x.x. It is appended all the
    // same, so the shape shows a.a[x.x] twice; a comparison by value would have lost one of them.
    EXPECT_EQ(
        shapeOf(R"({"@statementName": "foreachline", "ForEachLineStatementBlock": [
        {"@Link": "a.a", "components": {"action": {"@Link": "a.a", "components": {"action": {"@Link": "x.x"}}}}},
        {"@Link": "a.a", "components": {"action": {"@Link": "x.x"}}}]})"),
        "foreach0{link:http://a.a[link:http://a.a[link:http://x.x]; link:http://a.a[link:http://x.x]]}");
    // A composite root takes its first level from its own block.
    EXPECT_EQ(shapeOf(R"({"@statementName": "foreachline", "ForEachLineStatementBlock": [
        {"@statementName": "composite", "block": {"@Link": "a.a"}}, {"@Link": "b.b"}]})"),
              "foreach0{composite[link:http://a.a]}");
}

// Both ways of nesting count towards the limit, component actions and loop bodies.
TEST_F(NQActionReaderTest, NestingIsBounded) {
    NQValue action = NQValueDictionaryBuilder().set("@Link", NQValue::string("a.b")).build();
    // With <= the link is wrapped maximumNesting + 1 times. If the limit were 3, four wraps around
    // the innermost link would make five actions in a row.
    for (std::size_t i = 0; i <= NQActionReader::maximumNesting; ++i) {
        NQValue components = NQValueDictionaryBuilder().set("action", action).build();
        action = NQValueDictionaryBuilder()
                     .set("@Link", NQValue::string("a.b"))
                     .set("components", components)
                     .build();
    }
    auto read = nqtest::readAction(action);
    ASSERT_FALSE(read);
    EXPECT_EQ(nqtest::failureMessage(read), "Actions nested too deeply");

    NQValue body = NQValueDictionaryBuilder().set("@Link", NQValue::string("a.b")).build();
    // One wrap fewer than above: for a limit of 3 this makes three loops around one link, four
    // actions deep, and that is already too many. Each body is a list of one element, so the list
    // form is nested too.
    for (std::size_t i = 0; i < NQActionReader::maximumNesting; ++i) {
        body = NQValueDictionaryBuilder()
                   .set("@statementName", NQValue::string("foreachline"))
                   .set("ForEachLineStatementBlock", NQValue::array({body}))
                   .build();
    }
    auto loops = nqtest::readAction(body);
    ASSERT_FALSE(loops);
    EXPECT_EQ(nqtest::failureMessage(loops), "Actions nested too deeply");
}

TEST_F(NQActionReaderTest, AKindWithoutABuilderIsAnError) {
    // Has to come before the registry is changed. readAction initializes as well, and a first
    // initialization there could register builders after the removal below.
    NQObjectsModelInitialize();
    NQRegistry<NQActionKinds::Build>::Scoped missing(NQActionKinds::registry(), "link", nullptr);
    // Takes the name out altogether, so the reader finds no entry for "link" and reports the kind
    // by name. The scoped object above stays alive around the read.
    NQActionKinds::registry().remove("link");
    auto read = nqtest::readAction(json(R"({"@Link": "a.b"})"));
    ASSERT_FALSE(read);
    EXPECT_EQ(nqtest::failureMessage(read), "Unknown action kind 'link'");
}

// The read is all or nothing: one missing key, one value of another type or metadata that is no
// dictionary gives no result at all.
TEST_F(NQActionReaderTest, TryReadValuesTakesStringsAndDictionariesOnly) {
    const std::string_view keys[] = {"a", "b"};
    auto values = NQActionReader::tryReadValues(keys, json(R"({"b": {"x": 1}, "a": "t"})"));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 2u);
    // Values come back in the order of the keys asked for. The metadata has "b" first, yet index 0
    // holds the "t" of "a".
    EXPECT_EQ((*values)[0].stringView(), "t");
    EXPECT_TRUE((*values)[1].isDictionary());
    EXPECT_FALSE(NQActionReader::tryReadValues(keys, json(R"({"a": "t", "b": 1})")));
    EXPECT_FALSE(NQActionReader::tryReadValues(keys, json(R"({"a": "t"})")));
    EXPECT_FALSE(NQActionReader::tryReadValues(keys, json(R"(["a"])")));
}
