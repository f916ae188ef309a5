// Every registered kind of action: read from a minimal element of its
// metadata (chosen by its key set, with a component action), with its
// parent links, and through an archive round trip inside an event.

#include "actions/NQActionTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQActionKinds.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The metadata is the JSON text to parse. The class name is used twice, against className() and as
// the name looked up in the coding registry. The shape is the text that nqtest::actionShape must
// give both before and after the archive round trip.
struct Row {
    std::string metadata;
    std::string className;
    std::string shape;
};

// Each component is a link, which shows the parent links one level down (a
// composite block has its sequence instead).
constexpr std::string_view component = R"(, "components": {"action": {"@Link": "example.com"}}})";

// The argument has to be a JSON object with at least one member and its own closing brace left
// off: the appended text starts with a comma, and the last of its three closing braces ends the
// caller's object. A finished object passed here would give broken JSON.
std::string withComponent(std::string_view metadata) {
    return std::string(metadata) + std::string(component);
}

// A minimal element of every kind, with the class it makes and its shape. A
// kind that is registered without a row fails EveryRegisteredKindHasARow.
const std::map<std::string, Row>& rows() {
    static const std::string link = "[link:http://example.com]";
    // Built on the first call, after link, which the rows use. Value texts show their kind in the
    // shape: 'Left' prints as const "Left", true as const true and &Name as var Name. The forIn
    // row nests its second block action inside the first, a.b[c.d], while the composite row lists
    // its actions side by side with a semicolon. The composite row puts the component on its last
    // block action, so it closes the array and the outer object itself.
    static const std::map<std::string, Row> table{
        {"call",
         {withComponent(R"({"@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Save")"),
          "NQActionCallProcedureDescriptor", "call1:Save" + link}},
        {"setOption",
         {withComponent(R"({"@optionTarget": "15cf49b5-fc38-4899-91b5-395d02d79889-Customers",
             "@optionName": "Target", "@optionValue": "'Left'")"),
          "NQActionCallExternalObjectDescriptor",
          R"(ext:Lumaris.Common.DynamicCall.SetOption(const "Customers", const "Target", const "Left"))" +
              link}},
        {"assignExpression",
         {withComponent(R"({"assignExpression": {"@exprType": "variable", "@exprValue": "&Total"},
             "expression": {"@exprType": "number", "@exprValue": "2"})"),
          "NQActionCallExternalObjectDescriptor",
          "ext:Lumaris.QV.Interop.AssignExpression(9 Total, 4 2)" + link}},
        {"assignControlProperty",
         {withComponent(R"({"@assignControl": "Name", "@assignProperty": "Visible", "@assignValue": "true")"),
          "NQActionCallExternalObjectDescriptor",
          R"(ext:Lumaris.QV.Interop.AssignPropertyValue(const "Name", const "Visible", const true))" + link}},
        {"assignVariableFromProperty",
         {withComponent(
              R"({"@assignVariable": "&Total", "@assignControl": "Grid", "@assignProperty": "Count")"),
          "NQActionCallExternalObjectDescriptor",
          R"(ext:Lumaris.QV.Interop.AssignVariableValue(var Total, const "Grid", const "Count"))" + link}},
        {"assignVariable",
         {withComponent(R"({"@assignVariable": "&Total", "@assignValue": "&Name")"),
          "NQActionCallExternalObjectDescriptor",
          "ext:Lumaris.QV.Interop.AssignVariableValue(var Total, var Name)" + link}},
        {"executeControlMethod",
         {withComponent(R"({"@executeControl": "Grid", "@executeMethod": "Refresh")"),
          "NQActionCallExternalObjectDescriptor",
          R"(ext:Lumaris.QV.Interop.ExecuteControlMethod(const "Grid", const "Refresh"))" + link}},
        {"executeNamespaceMethod",
         {withComponent(R"({"@executeNamespace": "My.Module", "@executeMethod": "Run")"),
          "NQActionCallExternalObjectDescriptor", "ext:NQmy.module.run" + link}},
        {"expressionMethod",
         {withComponent(R"({"targetExpression": {"@exprType": "variable", "@exprValue": "&Name"},
             "@method": "fromString", "parameters": {"parameter": {"@value": "'42'"}})"),
          "NQActionCallExternalObjectDescriptor",
          R"(ext:Lumaris.QV.Interop.AssignVariableFromString(9 Name, const "42"))" + link}},
        {"link",
         {withComponent(R"({"@Link": "www.example.com/help")"), "NQActionLinkDescriptor",
          "link:http://www.example.com/help" + link}},
        {"commandExpression",
         {withComponent(R"({"commandExpression": {"@exprType": "method", "@methName": "Clear",
             "target": {"@exprType": "variable", "@exprValue": "&Name"}})"),
          "NQActionCallExternalObjectDescriptor",
          "ext:Lumaris.QV.Interop.EvaluateVoidExpression(1 Clear(9 Name))" + link}},
        {"forEachLine",
         {withComponent(R"({"@statementName": "foreachline", "@ForEachLineType": "selected",
             "ForEachLineStatementBlock": {"@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Line"})"),
          "NQActionForEachLineDescriptor", "foreach1{call1:Line}" + link}},
        {"forIn",
         {withComponent(R"({"@statementName": "ForIn", "@ForInVariable": "&Total",
             "ForInCollectionExpression": {"@exprType": "variable", "@exprValue": "&Name"},
             "ForInStatementBlock": [{"@Link": "a.b"}, {"@Link": "c.d"}])"),
          "NQActionForInLoopDescriptor", "forin{link:http://a.b[link:http://c.d]}" + link}},
        {"composite",
         {R"({"@statementName": "composite", "block": [{"@Link": "a.b"},
             {"@call": "1db606f2-af09-4cf9-a3b5-b481519d28f6-Customer")" +
              std::string(component) + "]}",
          "NQActionCompositeDescriptor", "composite[link:http://a.b; call0:Customer" + link + "]"}},
        {"unsupported",
         {withComponent(R"({"@statementName": "while")"), "NQActionUnsupportedDescriptor", "unsupported"}},
    };
    return table;
}

// GoogleTest also calls this while it generates the parameters, before a fixture exists, so the
// library is initialised here and not in a SetUp.
std::vector<std::string> registeredKinds() {
    NQObjectsModelInitialize();
    return NQActionKinds::registry().names();
}

// The rows refer to &Total and &Name, so both variables must be among the elements handed to the
// reader. A row that uses another variable needs it added here.
class NQActionKindsTest : public testing::TestWithParam<std::string> {
protected:
    std::shared_ptr<NQProcedureParameterVariable> total =
        nqtest::variableElement("Total", NQDataType::Numeric);
    std::shared_ptr<NQProcedureParameterVariable> name = nqtest::variableElement("Name", NQDataType::VarChar);
    // Declared last because members are initialised in order and this one is made from the two
    // above.
    NQDataElementsByName elements = nqtest::dataElements({total, name});
};

// Comparing the whole lists works in both directions: a row left behind after its kind is gone
// fails too.
TEST(NQActionKinds, EveryRegisteredKindHasARow) {
    std::vector<std::string> registered = registeredKinds();
    std::vector<std::string> listed;
    for (const auto& entry : rows()) {
        listed.push_back(entry.first);
    }
    // The map already yields its keys in ascending order, so the registry's names are the ones
    // that need sorting.
    std::ranges::sort(registered);
    EXPECT_EQ(registered, listed);
}

// One run per registered kind. For a kind without a row, at() throws, which fails that run as
// well.
TEST_P(NQActionKindsTest, IsReadFromItsKeySetAndSurvivesTheArchiveInAnEvent) {
    const Row& row = rows().at(GetParam());
    auto read = nqtest::readAction(nqtest::json(row.metadata), &elements);
    ASSERT_TRUE(read.has_value()) << nqtest::failureMessage(read);
    const std::shared_ptr<NQActionDescriptorBase>& action = *read;
    // A successful result can still hold a null pointer, so this is checked apart from
    // has_value().
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->className(), row.className);
    EXPECT_TRUE(NQCodingRegistry::shared().isRegistered(row.className));
    // Kept so that the decoded action can be compared with what was really read, even if it
    // already differs from the row.
    const std::string shape = nqtest::actionShape(action);
    EXPECT_EQ(shape, row.shape);
    EXPECT_TRUE(nqtest::parentLinksHold(action));

    // The action is archived as the root of an event, so that the links from actions back to their
    // event can be checked after decoding.
    auto event = NQEventDescriptor::create("Event", NQEventType::Plain, nullptr, action);
    auto decoded = nqtest::roundTrip<NQEventDescriptor>(event);
    ASSERT_NE(decoded, nullptr);
    auto root = std::dynamic_pointer_cast<NQActionDescriptorBase>(decoded->eventRootActionDescriptor());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->className(), row.className);
    EXPECT_EQ(nqtest::actionShape(root), shape);
    // Pointers are compared here: the link must lead to the decoded event, not to the original one
    // or to an equal copy.
    EXPECT_EQ(root->actionEventDescriptor(), decoded);
    EXPECT_TRUE(nqtest::parentLinksHold(root));
    // Component actions must reach the same decoded event from one level down. An action without
    // component actions gives the loop nothing to check.
    for (const auto& component : root->actionComponentActions()) {
        EXPECT_EQ(std::dynamic_pointer_cast<NQEventActionDescriptor>(component)->actionEventDescriptor(),
                  decoded);
    }
}

// The kind itself becomes the test's suffix, such as forIn, so a failure names its kind.
// GoogleTest wants these suffixes unique and made of letters, digits and underscores, which binds
// the names of new kinds.
INSTANTIATE_TEST_SUITE_P(Registered, NQActionKindsTest, testing::ValuesIn(registeredKinds()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
