// Nodes with parameters: function and method calls with the result types of
// the names they know, object references and links, collection literals, the
// parameter lists they read or refuse, and their archives.

#include "actions/NQExpressionShape.h"
#include "actions/NQExpressionTestSupport.h"

#include "NQObjectsModel/actions/NQWorkWithCollectionExpression.h"
#include "NQObjectsModel/actions/NQWorkWithFunctionExpression.h"
#include "NQObjectsModel/actions/NQWorkWithMethodExpression.h"
#include "NQObjectsModel/actions/NQWorkWithNQObjectExpression.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/sdt/NQSDTTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

namespace {

using nqtest::expression;
using nqtest::expressionShape;
using nqtest::failureMessage;
using nqtest::readExpression;

std::string method(std::string_view name, std::string_view target) {
    return R"({"@exprType": "method", "@methName": ")" + std::string(name) + R"(", "target": )" +
           std::string(target) + "}";
}

constexpr std::string_view customerVariable = R"({"@exprType": "variable", "@exprValue": "&Customer"})";
constexpr std::string_view namesVariable = R"({"@exprType": "variable", "@exprValue": "&Names"})";
constexpr std::string_view totalVariable = R"({"@exprType": "variable", "@exprValue": "&Total"})";
constexpr std::string_view menuControl = R"({"@exprType": "control", "@exprValue": "Menu"})";
constexpr std::string_view attribute = R"({"@exprType": "attribute", "@exprValue": "CustomerId"})";

class NQExpressionWithParametersTest : public testing::Test {
protected:
    NQScopedCurrentModel current{
        NQModel::create(nqtest::sdtKnowledgeBase({nqtest::customerWithAddressMetadata}))};
    NQDataElementsByName elements = nqtest::dataElements({
        nqtest::structuredVariableElement("Customer", "Customer"),
        nqtest::variableElement("Names", NQDataType::VarChar, nqtest::json(R"({"ic": true})")),
        nqtest::variableElement("Total", NQDataType::Numeric),
    });

    std::optional<NQDataType> resultType(const std::string& element) {
        auto info = expression(element, &elements)->expressionDataFieldInfo();
        return info ? std::optional(info->entityDataFieldInfoDataType()) : std::nullopt;
    }
};

} // namespace

TEST_F(NQExpressionWithParametersTest, FunctionNamesAreLowerCasedAndTheirResultTypesKnown) {
    auto node = std::dynamic_pointer_cast<NQWorkWithFunctionExpression>(
        expression(R"({"@exprType": "function", "@funcName": "ServerNow"})"));
    EXPECT_EQ(node->expressionFunctionName(), "servernow");
    EXPECT_EQ(node->expressionElementName(), "servernow");
    auto info = std::dynamic_pointer_cast<NQTypedObjectInfo>(node->expressionDataFieldInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), "servernow");
    EXPECT_EQ(info->dataType(), NQDataType::DateTime);

    const struct {
        std::string_view name;
        std::optional<NQDataType> dataType;
    } cases[] = {
        {"today", NQDataType::Date},      {"len", NQDataType::Numeric},  {"Str", NQDataType::Character},
        {"ismatch", NQDataType::Boolean}, {"eom", NQDataType::DateTime}, {"udp", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resultType(R"({"@exprType": "function", "@funcName": ")" + std::string(c.name) + R"("})"),
                  c.dataType)
            << c.name;
    }
    EXPECT_EQ(resultType(R"({"@exprType": "function", "@funcName": "len", "@exprDataType": "Date"})"),
              NQDataType::Date);
    EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": "function", "@funcName": ""})")),
              "Invalid expression metadata");
}

TEST_F(NQExpressionWithParametersTest, MethodNamesAreKeptAsWrittenAndFindTheirResultTypesByTarget) {
    const struct {
        std::string_view name;
        std::string_view target;
        std::optional<NQDataType> dataType;
    } cases[] = {
        {"adddays", totalVariable, NQDataType::Numeric},  {"adddays", menuControl, NQDataType::DateTime},
        {"AddDays", totalVariable, std::nullopt},         {"fromstring", menuControl, std::nullopt},
        {"fromjson", totalVariable, NQDataType::Numeric}, {"toupper", menuControl, NQDataType::Character},
        {"newguid", menuControl, NQDataType::GUID},       {"todate", menuControl, NQDataType::Date},
        {"contains", totalVariable, NQDataType::Boolean}, {"frobnicate", totalVariable, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resultType(method(c.name, c.target)), c.dataType) << c.name << " over " << c.target;
    }
    auto named = std::dynamic_pointer_cast<NQTypedObjectInfo>(
        expression(method("adddays", totalVariable), &elements)->expressionDataFieldInfo());
    EXPECT_EQ(named->name(), "adddays");
    auto node = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(
        expression(method("AddDays", totalVariable), &elements));
    EXPECT_EQ(node->expressionMethodName(), "AddDays");
}

TEST_F(NQExpressionWithParametersTest, AMethodNeedsANameAndATarget) {
    for (std::string_view element :
         {R"({"@exprType": "method", "target": {"@exprType": "control", "@exprValue": "A"}})",
          R"({"@exprType": "method", "@methName": "Refresh"})",
          R"({"@exprType": "method", "@methName": "Refresh", "target": "A"})"}) {
        EXPECT_EQ(failureMessage(readExpression(element)), "Invalid expression metadata") << element;
    }
}

TEST_F(NQExpressionWithParametersTest, ItemAddressesAnElementOfAStructuredOrCollectionVariable) {
    const struct {
        std::string name;
        std::string_view target;
        bool resolves;
    } cases[] = {
        {"Item", customerVariable, true},
        {"item", namesVariable, true},
        {"Item", totalVariable, false},
        {"Item", attribute, false},
    };
    for (const auto& c : cases) {
        auto node = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(
            expression(method(c.name, c.target), &elements));
        std::optional<std::string> specifier;
        EXPECT_EQ(node->expressionTryResolveInvariantFieldSpecifier(&specifier), c.resolves) << c.target;
        EXPECT_EQ(specifier, c.resolves ? std::optional<std::string>("Item()") : std::nullopt) << c.target;
        std::shared_ptr<NQExpression> root;
        EXPECT_TRUE(node->expressionTryResolveRootTargetExpression(&root)) << c.target;
        EXPECT_EQ(root, node->expressionTargetExpression()) << c.target;
    }
}

TEST_F(NQExpressionWithParametersTest, TheMenusItemIsARootTarget) {
    std::shared_ptr<NQExpression> root;
    auto item = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(
        expression(method("ITEM", R"({"@exprType": "control", "@exprValue": "menu"})")));
    ASSERT_TRUE(item->expressionTryResolveRootTargetExpression(&root));
    EXPECT_EQ(root->expressionType(), NQExpressionType::Control);
    auto other =
        std::dynamic_pointer_cast<NQWorkWithMethodExpression>(expression(method("Refresh", menuControl)));
    EXPECT_FALSE(other->expressionTryResolveRootTargetExpression(&root));
    auto grid = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(
        expression(method("Item", R"({"@exprType": "control", "@exprValue": "Grid"})")));
    EXPECT_FALSE(grid->expressionTryResolveRootTargetExpression(&root));
}

TEST_F(NQExpressionWithParametersTest, AnotherMethodActsOnWhatItsTargetStandsFor) {
    const std::string address = R"({"@exprType": "property", "@propName": "Address", "target": )" +
                                std::string(customerVariable) + "}";
    auto node = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(
        expression(method("SetEmpty", address), &elements));
    std::optional<std::string> specifier;
    ASSERT_TRUE(node->expressionTryResolveInvariantFieldSpecifier(&specifier));
    EXPECT_EQ(specifier, "Address");
    std::shared_ptr<NQExpression> root;
    ASSERT_TRUE(node->expressionTryResolveRootTargetExpression(&root));
    EXPECT_EQ(root->expressionType(), NQExpressionType::Variable);

    auto overFunction = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(
        expression(method("ToString", R"({"@exprType": "function", "@funcName": "now"})")));
    EXPECT_FALSE(overFunction->expressionTryResolveInvariantFieldSpecifier(&specifier));
}

TEST_F(NQExpressionWithParametersTest, ParametersAreReadFromTheFirstKeyPresent) {
    const struct {
        std::string_view parameters;
        std::string shape;
    } cases[] = {
        {R"("parameters": {"parameter": {"@value": "1"}})", "0 len(const 1)"},
        {R"("Parameters": {"parameter": [{"@value": "1"}, {"@value": "&Total"}]})",
         "0 len(const 1, var Total)"},
        {R"("parameters": 5, "Parameters": {"parameter": {"@value": "1"}})", "0 len"},
        {R"("parameters": {"other": 1})", "0 len"},
        {R"("parameters": null)", "0 len"},
    };
    for (const auto& c : cases) {
        auto node = expression(
            R"({"@exprType": "function", "@funcName": "len", )" + std::string(c.parameters) + "}", &elements);
        EXPECT_EQ(expressionShape(node), c.shape) << c.parameters;
    }
    EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": "function", "@funcName": "len",
                                                "parameters": {"parameter": []}})")),
              "Action parameters has 0 parameters.");
    EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": "function", "@funcName": "len",
                                                "parameters": {"parameter": {"@value": "&Gone"}}})")),
              "Could not find definition for variable '&Gone'");
}

TEST_F(NQExpressionWithParametersTest, DescriptionsNameTheCalledParameters) {
    EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(expression(R"({"@exprType": "function", "@funcName": "len",
                                 "parameters": {"parameter": {"@value": "'abc'", "@name": "p"}}})"))
                  ->description(),
              "len(p)");
    EXPECT_EQ(
        std::dynamic_pointer_cast<NQObject>(expression(R"({"@exprType": "function", "@funcName": "len"})"))
            ->description(),
        "len()");
}

TEST_F(NQExpressionWithParametersTest, ExpressionParametersBelongToTheirNode) {
    auto node = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(expression(
        R"({"@exprType": "method", "@methName": "Add", "target": {"@exprType": "variable", "@exprValue": "&Names"},
            "parameters": {"parameter": {"expression": {"@exprType": "number", "@exprValue": "1"}}}})",
        &elements));
    auto parameters = std::dynamic_pointer_cast<NQActionParameters>(node->expressionParameters());
    auto parameter = std::dynamic_pointer_cast<NQActionParameterExpression>(parameters->parameters().at(0));
    auto child = std::dynamic_pointer_cast<NQWorkWithExpression>(parameter->actionParameterExpression());
    EXPECT_EQ(child->parentModelObject(), std::dynamic_pointer_cast<NQModelObject>(node));
    auto target = std::dynamic_pointer_cast<NQWorkWithExpression>(node->expressionTargetExpression());
    EXPECT_EQ(target->parentModelObject(), std::dynamic_pointer_cast<NQModelObject>(node));

    auto decoded = std::dynamic_pointer_cast<NQWorkWithMethodExpression>(nqtest::archivedAndRead(node));
    auto decodedParameter = std::dynamic_pointer_cast<NQActionParameterExpression>(
        std::dynamic_pointer_cast<NQActionParameters>(decoded->expressionParameters())->parameters().at(0));
    auto decodedChild =
        std::dynamic_pointer_cast<NQWorkWithExpression>(decodedParameter->actionParameterExpression());
    EXPECT_EQ(decodedChild->parentModelObject(), std::dynamic_pointer_cast<NQModelObject>(decoded));
}

TEST_F(NQExpressionWithParametersTest, ObjectReferencesMustParse) {
    auto node = std::dynamic_pointer_cast<NQWorkWithNQObjectExpression>(expression(
        R"({"@exprType": "nqobject", "@exprValue": "9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Main"})"));
    EXPECT_EQ(node->expressionObjectName(), "Main");
    EXPECT_EQ(node->expressionObjectType(), NQObjectType::Dashboard);
    for (std::string_view value : {"Main", "00000000-0000-0000-0000-000000000000-Main", ""}) {
        for (std::string_view kind : {"nqobject", "nqobjectlink"}) {
            EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": ")" + std::string(kind) +
                                                    R"(", "@exprValue": ")" + std::string(value) + R"("})")),
                      "Invalid expression metadata")
                << kind << " " << value;
        }
    }
}

TEST_F(NQExpressionWithParametersTest, ACollectionIsTypedByItsItems) {
    const struct {
        std::string_view element;
        std::string shape; // empty: the collection is refused
    } cases[] = {
        {R"({"@exprType": "collection", "parameter": [{"@exprType": "attribute", "@exprValue": "A",
             "@exprDataType": "SDT/Customer"}]})",
         "17<Collection/SDT/Customer>(8<SDT/Customer> A)"},
        {R"({"@exprType": "collection", "parameter": {"@exprType": "attribute", "@exprValue": "A",
             "@exprDataType": "SDT/Customer"}})",
         ""},
        {R"({"@exprType": "collection", "@exprDataType": "Collection/Numeric",
             "parameter": {"@exprType": "number", "@exprValue": "1"}})",
         "17<Collection/Numeric>(4 1)"},
        {R"({"@exprType": "collection", "@exprDataType": "Collection/Numeric", "parameter": []})",
         "17<Collection/Numeric>"},
        {R"({"@exprType": "collection", "@exprDataType": "Numeric", "parameter": []})", ""},
        {R"({"@exprType": "collection", "@exprDataType": "Collection/Numeric"})", ""},
        {R"({"@exprType": "collection", "@exprDataType": "Collection/Numeric", "parameter": [
             {"@exprType": "number", "@exprValue": "1"}, "2"]})",
         ""},
        {R"({"@exprType": "collection", "@exprDataType": "SDT/X",
             "parameter": [{"@exprType": "number", "@exprValue": "1", "@exprDataType": "Numeric"}]})",
         ""},
    };
    for (const auto& c : cases) {
        auto node = readExpression(c.element);
        if (c.shape.empty()) {
            EXPECT_EQ(failureMessage(node), "Invalid expression metadata") << c.element;
        } else {
            ASSERT_TRUE(node.has_value()) << c.element << ": " << failureMessage(node);
            EXPECT_EQ(expressionShape(*node), c.shape);
            ASSERT_NE(
                std::dynamic_pointer_cast<NQWorkWithCollectionExpression>(*node)->expressionParameters(),
                nullptr);
        }
    }
}

TEST_F(NQExpressionWithParametersTest, ArchivesRefuseMissingOrWrongFields) {
    const struct {
        std::string className;
        nqtest::ArchiveImpostor::Encoder encoder;
    } cases[] = {
        {"NQWorkWithFunctionExpression", [](NQKeyedArchiver&) {}},
        {"NQWorkWithFunctionExpression",
         [](NQKeyedArchiver& coder) {
             coder.encodeString("len", "FuncNameKey.nq");
             coder.encodeObject(NQWorkWithExpressionDataType::fromString("Numeric"), "ParametersKey.nq");
         }},
        {"NQWorkWithMethodExpression",
         [](NQKeyedArchiver& coder) { coder.encodeString("Item", "methodnamekey.nq"); }},
        {"NQWorkWithNQObjectExpression",
         [](NQKeyedArchiver& coder) { coder.encodeString("", "expObjName.nq"); }},
        {"NQWorkWithNQObjectLinkExpression",
         [](NQKeyedArchiver& coder) {
             coder.encodeString("Main", "expObjName.nq");
             coder.encodeInteger(300, "expObjType.nq");
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nqtest::decodeImpostor<NQObject>(c.className, c.encoder), nullptr) << c.className;
    }
    auto object = nqtest::archivedAndRead(expression(
        R"({"@exprType": "nqobjectlink", "@exprValue": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Save",
            "parameters": {"parameter": {"@value": "1"}}})"));
    auto link = std::dynamic_pointer_cast<NQWorkWithNQObjectExpression>(object);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->expressionType(), NQExpressionType::NQObjectLink);
    EXPECT_EQ(link->expressionObjectType(), NQObjectType::Procedure);
    EXPECT_EQ(expressionShape(object), "18 Save(const 1)");
}
