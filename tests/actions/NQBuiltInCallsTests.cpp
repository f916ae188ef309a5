// The short forms of actions that become calls of built-in external
// objects, the registry those objects are resolved through, and the one call
// that switches the theme at run time.

#include "actions/NQActionTestSupport.h"

#include "NQObjectsModel/actions/NQExternalObjects.h"

#include <gtest/gtest.h>

namespace {

using nqtest::json;

class NQBuiltInCallsTest : public testing::Test {
protected:
    std::shared_ptr<NQProcedureParameterVariable> total =
        nqtest::variableElement("Total", NQDataType::Numeric);
    std::shared_ptr<NQProcedureParameterVariable> name = nqtest::variableElement("Name", NQDataType::VarChar);
    NQDataElementsByName elements = nqtest::dataElements({total, name});

    std::string shapeOf(std::string_view metadata) {
        auto action = nqtest::readAction(json(metadata), &elements);
        return action ? nqtest::actionShape(*action) : "error: " + nqtest::failureMessage(action);
    }
    std::string expressionOf(std::string_view element) {
        return nqtest::expressionShape(nqtest::expression(element, &elements));
    }
};

constexpr std::string_view nameExpression = R"({"@exprType": "variable", "@exprValue": "&Name"})";

} // namespace

TEST_F(NQBuiltInCallsTest, EachShortFormCallsItsObjectWithItsParametersInOrder) {
    const std::string nameNode = expressionOf(nameExpression);
    const struct {
        std::string metadata;
        std::string shape;
    } cases[] = {
        {R"({"@assignVariable": "&Total", "@assignValue": "&Name"})",
         "ext:Lumaris.QV.Interop.AssignVariableValue(var Total, var Name)"},
        {R"({"@assignVariable": "&Total", "expression": )" + std::string(nameExpression) + "}",
         "ext:Lumaris.QV.Interop.AssignVariableValue(var Total, " + nameNode + ")"},
        {R"({"@assignVariable": "&Total", "@assignValue": "&Name", "expression": )" +
             std::string(nameExpression) + "}",
         "ext:Lumaris.QV.Interop.AssignVariableValue(var Total, " + nameNode + ")"},
        {R"({"@assignControl": "Name", "@assignProperty": "Caption", "@assignValue": "&Name",
            "expression": )" +
             std::string(nameExpression) + "}",
         R"(ext:Lumaris.QV.Interop.AssignPropertyValue(const "Name", const "Caption", )" + nameNode + ")"},
        {R"({"@executeControl": "Grid", "@executeMethod": "Refresh", "parameters": {"parameter": [{"@value": "1"},
            {"@value": "&Total"}]}})",
         R"(ext:Lumaris.QV.Interop.ExecuteControlMethod(const "Grid", const "Refresh", const 1, var Total))"},
        {R"({"@executeControl": "Grid", "@executeMethod": "Refresh", "expression": )" +
             std::string(nameExpression) + "}",
         "ext:Lumaris.QV.Interop.EvaluateVoidExpression(" + nameNode + ")"},
        {R"({"@executeNamespace": "Lumaris.Social", "@executeMethod": "ShareText",
            "Parameters": {"parameter": {"@value": "&Name"}}, "@returnValue": "&Total"})",
         "ext:NQlumaris.social.sharetext(var Name)"},
        {R"({"targetExpression": )" + std::string(nameExpression) +
             R"(, "@method": "FROMSTRING", "Parameters": {"parameter": {"@value": "'7'"}}})",
         "ext:Lumaris.QV.Interop.AssignVariableFromString(" + nameNode + R"(, const "7"))"},
        {R"({"targetExpression": )" + std::string(nameExpression) +
             R"(, "@method": "Trim", "parameters": {"parameter": {"@value": "1"}}})",
         "ext:Lumaris.QV.Interop.EvaluateVoidExpression(" +
             expressionOf(R"({"@exprType": "method", "@methName": "Trim", "target": )" +
                          std::string(nameExpression) +
                          R"(, "parameters": {"parameter": {"@value": "1"}}})") +
             ")"},
        {R"({"targetExpression": )" + std::string(nameExpression) +
             R"(, "@method": "Trim", "Parameters": {"parameter": {"@value": "1"}}})",
         "ext:Lumaris.QV.Interop.EvaluateVoidExpression(" +
             expressionOf(R"({"@exprType": "method", "@methName": "Trim", "target": )" +
                          std::string(nameExpression) + "}") +
             ")"},
        {R"({"commandExpression": {"@exprType": "method", "@methName": "Clear", "target": )" +
             std::string(nameExpression) + "}}",
         "ext:Lumaris.QV.Interop.EvaluateVoidExpression(" +
             expressionOf(R"({"@exprType": "method", "@methName": "Clear", "target": )" +
                          std::string(nameExpression) + "}") +
             ")"},
        {R"({"@optionTarget": "15cf49b5-fc38-4899-91b5-395d02d79889-Orders", "@optionName": "Animation",
            "@optionValue": "&Name", "components": {"action": {"@Link": "a.b"}}})",
         R"(ext:Lumaris.Common.DynamicCall.SetOption(const "Orders", const "Animation", var Name)[link:http://a.b])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shapeOf(c.metadata), c.shape) << c.metadata;
    }
}

TEST_F(NQBuiltInCallsTest, ANamespaceCallKeepsItsReturnValue) {
    auto read = nqtest::readAction(json(R"({"@executeNamespace": "Geo", "@executeMethod": "Where",
        "@returnValue": "&Name", "assignExpression": {"@exprType": "variable", "@exprValue": "&Name"}})"),
                                   &elements);
    ASSERT_TRUE(read.has_value()) << nqtest::failureMessage(read);
    auto call = std::dynamic_pointer_cast<NQActionCallExternalObjectDescriptor>(*read);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->actionCallObjectName(), "NQgeo");
    EXPECT_EQ(call->actionExternalObjectMethod(), "where");
    EXPECT_EQ(call->actionExternalObjectReturnValue(), "&Name");
    EXPECT_NE(call->actionExternalObjectReturnValueExpression(), nullptr);
    EXPECT_EQ(call->actionParametersDescriptor(), nullptr);
    EXPECT_FALSE(call->actionExternalObjectIsEvent());
}

TEST_F(NQBuiltInCallsTest, ShortFormsThatAreRefused) {
    const struct {
        std::string_view metadata;
        std::string_view error;
    } cases[] = {
        {R"({"@assignVariable": "&Missing", "@assignValue": "1"})",
         "Could not find definition for variable '&Missing'"},
        {R"({"@assignVariable": "&Total", "@assignValue": "&Other"})",
         "Could not find definition for variable '&Other'"},
        {R"({"commandExpression": "Clear"})", ""},
        {R"({"commandExpression": {"@exprType": "method", "@methName": "Clear"}})", ""},
        {R"({"@optionTarget": "Orders", "@optionName": "Animation", "@optionValue": "1"})", ""},
        {R"({"assignExpression": {"@exprType": "number", "@exprValue": "1"}, "expression": {"x": 1}})",
         "Invalid expression metadata"},
    };
    for (const auto& c : cases) {
        auto read = nqtest::readAction(json(c.metadata), &elements);
        ASSERT_FALSE(read) << c.metadata;
        if (!c.error.empty()) {
            EXPECT_EQ(nqtest::failureMessage(read), c.error) << c.metadata;
        }
    }
}

TEST_F(NQBuiltInCallsTest, EveryBuiltInCallResolvesThroughTheRegistry) {
    const std::string_view forms[] = {
        R"({"@assignVariable": "&Total", "@assignValue": "&Name"})",
        R"({"@assignControl": "Name", "@assignProperty": "Caption", "@assignValue": "&Name"})",
        R"({"@assignVariable": "&Total", "@assignControl": "Grid", "@assignProperty": "Count"})",
        R"({"@executeControl": "Grid", "@executeMethod": "Refresh"})",
        R"({"commandExpression": {"@exprType": "method", "@methName": "Clear", "target": {"@exprType": "variable",
            "@exprValue": "&Name"}}})",
        R"({"assignExpression": {"@exprType": "variable", "@exprValue": "&Total"}, "expression": {"@exprType":
            "number", "@exprValue": "2"}})",
        R"({"@optionTarget": "15cf49b5-fc38-4899-91b5-395d02d79889-Orders", "@optionName": "A", "@optionValue": "1"})",
    };
    for (std::string_view form : forms) {
        auto read = nqtest::readAction(json(form), &elements);
        ASSERT_TRUE(read.has_value()) << form << ": " << nqtest::failureMessage(read);
        auto call = std::dynamic_pointer_cast<NQActionCallExternalObjectDescriptor>(*read);
        ASSERT_NE(call, nullptr) << form;
        EXPECT_TRUE(NQExternalObjects::resolve(*call)) << form;
    }
    // A module call names an object only the host can register.
    auto module =
        nqtest::readAction(json(R"({"@executeNamespace": "Geo", "@executeMethod": "Where"})"), &elements);
    auto call = std::dynamic_pointer_cast<NQActionCallExternalObjectDescriptor>(*module);
    ASSERT_NE(call, nullptr);
    EXPECT_FALSE(NQExternalObjects::resolve(*call));
    {
        NQRegistry<NQExternalObject>::Scoped geo(NQExternalObjects::registry(), "NQgeo", {{"where"}});
        EXPECT_TRUE(NQExternalObjects::resolve(*call));
        NQRegistry<NQExternalObject>::Scoped other(NQExternalObjects::registry(), "NQgeo", {{"Where"}});
        EXPECT_FALSE(NQExternalObjects::resolve(*call));
    }
    EXPECT_FALSE(NQExternalObjects::resolve(*call));
}

TEST(NQThemeOnlyFlag, OnlySetThemeOfTheActionsObjectClearsIt) {
    NQObjectsModelInitialize();
    const struct {
        std::string_view metadata;
        bool clears;
    } cases[] = {
        {R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Lumaris.QV.Actions", "@exoMethod": "SetTheme"})",
         true},
        {R"({"@Data": "c163e562-42c6-4158-ad83-5b21a14cf30e-Lumaris.QV.Actions", "@exoMethod": "SetTheme"})",
         true},
        {R"({"@Link": "a.b", "components": {"action": {"@call":
            "c163e562-42c6-4158-ad83-5b21a14cf30e-Lumaris.QV.Actions", "@exoMethod": "SetTheme"}}})",
         true},
        {R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Lumaris.QV.Actions", "@exoMethod": "settheme"})",
         false},
        {R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Lumaris.QV.Actions", "@exoMethod": "SetLanguage"})",
         false},
        {R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-lumaris.qv.actions", "@exoMethod": "SetTheme"})",
         false},
        {R"({"@call": "c163e562-42c6-4158-ad83-5b21a14cf30e-Lumaris.QV.Interop", "@exoMethod": "SetTheme"})",
         false},
        {R"({"@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Lumaris.QV.Actions", "@exoMethod": "SetTheme"})",
         false},
        {R"({"@call": "11111111-2222-3333-4444-555555555555-Lumaris.QV.Actions", "@exoMethod": "SetTheme"})",
         false},
        {R"({"@executeNamespace": "Lumaris.QV.Actions", "@executeMethod": "SetTheme"})", false},
        {R"({"@executeControl": "Lumaris.QV.Actions", "@executeMethod": "SetTheme"})", false},
        {R"({"@Link": "Lumaris.QV.Actions/SetTheme"})", false},
    };
    for (const auto& c : cases) {
        NQReadContext context;
        ASSERT_TRUE(context.flags().styleObjectOnly);
        auto read = NQActionReader::actionDescriptorFromMetadata(context, json(c.metadata),
                                                                 nqtest::panelComponents());
        ASSERT_TRUE(read.has_value()) << c.metadata << ": " << nqtest::failureMessage(read);
        EXPECT_EQ(context.flags().styleObjectOnly, !c.clears) << c.metadata;
    }
}
