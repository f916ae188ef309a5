// Nodes that name one thing: their names and the elements they refuse,
// attributes and variables resolved against the data elements, properties
// whose member path narrows a structured variable, and their archives.

#include "actions/NQExpressionTestSupport.h"

#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQExpressionWithFieldDescriptor.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"
#include "NQObjectsModel/actions/NQWorkWithPropertyExpression.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/sdt/NQSDTTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

namespace {

using nqtest::expression;
using nqtest::failureMessage;
using nqtest::readExpression;

// Pastes the name between the quotes without escaping, so a name holding a quote or backslash
// would break the JSON. Callers pass it with or without the leading "&", since both spellings are
// under test.
std::string variable(std::string_view name) {
    return R"({"@exprType": "variable", "@exprValue": ")" + std::string(name) + R"("})";
}

// Quotes the name but inserts the target as it is, so the target has to be a complete JSON element
// already. That lets calls nest: property("City", property("Address", variable("&Customer")))
// gives City over Address over &Customer.
std::string property(std::string_view name, const std::string& target) {
    return R"({"@exprType": "property", "@propName": ")" + std::string(name) + R"(", "target": )" + target +
           "}";
}

// googletest builds a new fixture for each test, so no element or model carries over. Members are
// initialised in declaration order and destroyed in reverse: the model is current before the
// elements are made and stays so until they are gone. Keep that order when adding members.
class NQNamedElementExpressionTest : public testing::Test {
protected:
    // The structured type behind the Customer variable lives in this knowledge base. The member
    // path tests need it to find Address and City.
    NQScopedCurrentModel current{
        NQModel::create(nqtest::sdtKnowledgeBase({nqtest::customerWithAddressMetadata}))};
    // Kept as members as well as in the collection below, so that a test can check that a node
    // holds this very object.
    std::shared_ptr<NQProcedureParameterVariable> customer =
        nqtest::structuredVariableElement("Customer", "Customer");
    std::shared_ptr<NQProcedureParameterVariable> total =
        nqtest::variableElement("Total", NQDataType::Numeric);
    std::shared_ptr<NQProcedureParameterAttribute> customerId = nqtest::attributeElement("CustomerId");
    // Has to come after the three elements it is built from. Tests hand its address to the reader;
    // a test that leaves it out reads its expression with no data elements at all.
    NQDataElementsByName elements = nqtest::dataElements({customer, total, customerId});
};

} // namespace

// Each kind is tried with the name absent, empty and of a wrong JSON type. The data elements are
// passed in throughout, so a refusal can't be put down to a missing collection.
TEST_F(NQNamedElementExpressionTest, ANameIsRequired) {
    for (std::string_view kind : {"control", "domain", "image", "styleclass", "attribute", "variable"}) {
        // Leaves the object open on purpose: the first check closes it with "}" straight away, the
        // others append an @exprValue and then close it.
        const std::string prefix = R"({"@exprType": ")" + std::string(kind) + R"(")";
        EXPECT_EQ(failureMessage(readExpression(prefix + "}", &elements)), "Invalid expression metadata")
            << kind;
        EXPECT_EQ(failureMessage(readExpression(prefix + R"(, "@exprValue": ""})", &elements)),
                  "Invalid expression metadata")
            << kind;
        // An array stands for the wrong type here because a number would not do: the next test
        // shows that 7 is accepted and read as "7".
        EXPECT_EQ(failureMessage(readExpression(prefix + R"(, "@exprValue": []})", &elements)),
                  "Invalid expression metadata")
            << kind;
    }
    // A property carries its name in @propName, so it can't share the loop. Its target is a
    // variable that resolves, which leaves the absent name as the reason for the refusal.
    EXPECT_EQ(failureMessage(readExpression(
                  R"({"@exprType": "property", "target": )" + variable("&Total") + "}", &elements)),
              "Invalid expression metadata");
    // The "&" is a marker and not part of the name. With nothing behind it the name is empty,
    // which gives the metadata error and not the "Could not find definition" one.
    EXPECT_EQ(failureMessage(readExpression(variable("&"), &elements)), "Invalid expression metadata");
}

// The leading space in " Grid 1" has to survive, so names must not be trimmed on reading. A JSON
// number is taken as its text.
TEST_F(NQNamedElementExpressionTest, NamesAreKeptAsWritten) {
    auto control = expression(R"({"@exprType": "control", "@exprValue": " Grid 1"})");
    EXPECT_EQ(std::dynamic_pointer_cast<NQNamedControlElement>(control)->controlName(), " Grid 1");
    auto domain = expression(R"({"@exprType": "domain", "@exprValue": 7})");
    EXPECT_EQ(std::dynamic_pointer_cast<NQExpressionNamedElement>(domain)->expressionElementName(), "7");
}

TEST_F(NQNamedElementExpressionTest, VariablesAreFoundAmongTheDataElements) {
    // The lookup uses the part before the first dot, while the node keeps the whole path without
    // its "&". So "&Customer.Address.City" finds the element Customer but is named
    // "Customer.Address.City". A trailing dot follows the same rule: "&Customer." finds Customer
    // and keeps the dot in its name.
    const struct {
        std::string_view text;
        std::string_view name;
        std::shared_ptr<NQEntityDataFieldDescriptor> descriptor;
    } cases[] = {
        {"&Total", "Total", total},
        {"Total", "Total", total},
        {"&Customer.Address.City", "Customer.Address.City", customer},
        {"&Customer.", "Customer.", customer},
    };
    for (const auto& c : cases) {
        auto node = std::dynamic_pointer_cast<NQExpressionWithFieldDescriptor>(
            expression(variable(c.text), &elements));
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->expressionFieldName(), c.name) << c.text;
        // Compares pointers: the node must share the descriptor held in the data elements, not a
        // copy of it.
        EXPECT_EQ(node->expressionFieldDescriptor(), c.descriptor) << c.text;
    }
    // The message quotes the whole path, not just the part that was looked up.
    EXPECT_EQ(failureMessage(readExpression(variable("&Missing.Name"), &elements)),
              "Could not find definition for variable '&Missing.Name'");
    // The "&" is put in front even when the metadata left it out, so both spellings report alike.
    EXPECT_EQ(failureMessage(readExpression(variable("Missing"), &elements)),
              "Could not find definition for variable '&Missing'");
    // Without data elements a variable can't be resolved, and this gives the same error as an
    // unknown name.
    EXPECT_EQ(failureMessage(readExpression(variable("&Total"))),
              "Could not find definition for variable '&Total'");
}

// An attribute is more lenient than a variable: if no data element matches, the node is still
// made, with a null descriptor.
TEST_F(NQNamedElementExpressionTest, AttributesAreFoundWhenTheyAreDataElements) {
    auto found = std::dynamic_pointer_cast<NQExpressionWithFieldDescriptor>(
        expression(R"({"@exprType": "attribute", "@exprValue": "CustomerId"})", &elements));
    EXPECT_EQ(found->expressionFieldDescriptor(), customerId);
    // "Other" is not among the elements, so the field information has to come from the declared
    // type, Date.
    auto typed = expression(R"({"@exprType": "attribute", "@exprValue": "Other", "@exprDataType": "Date"})",
                            &elements);
    EXPECT_EQ(std::dynamic_pointer_cast<NQExpressionWithFieldDescriptor>(typed)->expressionFieldDescriptor(),
              nullptr);
    ASSERT_NE(typed->expressionDataFieldInfo(), nullptr);
    EXPECT_EQ(typed->expressionDataFieldInfo()->entityDataFieldInfoDataType(), NQDataType::Date);
}

// Both sources are present and disagree: the element Total is Numeric while the metadata declares
// Date. Equality with the element's own information object shows that the descriptor is asked
// first.
TEST_F(NQNamedElementExpressionTest, TheDescriptorsFieldInformationWinsOverTheDeclaredType) {
    auto node = expression(R"({"@exprType": "variable", "@exprValue": "&Total", "@exprDataType": "Date"})",
                           &elements);
    EXPECT_EQ(node->expressionDataFieldInfo(), total->entityDataFieldInfo());
}

// The target has to be an object that reads as an expression itself. It is tried absent, as a
// string and as an empty object; the string "&Total" is not taken as shorthand for a variable.
TEST_F(NQNamedElementExpressionTest, APropertyNeedsATarget) {
    for (std::string_view element : {R"({"@exprType": "property", "@propName": "Count"})",
                                     R"({"@exprType": "property", "@propName": "Count", "target": "&Total"})",
                                     R"({"@exprType": "property", "@propName": "Count", "target": {}})"}) {
        EXPECT_EQ(failureMessage(readExpression(element, &elements)), "Invalid expression metadata")
            << element;
    }
    // A well-formed target that fails for its own reason passes its error up unchanged, so the
    // user sees the variable's name and not the general metadata message.
    EXPECT_EQ(failureMessage(readExpression(property("Count", variable("&Gone")), &elements)),
              "Could not find definition for variable '&Gone'");
}

TEST_F(NQNamedElementExpressionTest, BuiltInPropertiesHaveTheirTypes) {
    // Names match by exact case: "count" is Numeric, yet "Count" has no built-in type. nullopt
    // marks a name for which no field information is expected.
    const struct {
        std::string_view name;
        std::optional<NQDataType> dataType;
    } cases[] = {
        {"count", NQDataType::Numeric}, {"errcode", NQDataType::Numeric},  {"key", NQDataType::Character},
        {"eof", NQDataType::Boolean},   {"source", NQDataType::Character}, {"Count", std::nullopt},
        {"length", std::nullopt},
    };
    // A control has no structured members, so the property's own name is what decides the type.
    const std::string control = R"({"@exprType": "control", "@exprValue": "Grid"})";
    for (const auto& c : cases) {
        auto info = expression(property(c.name, control))->expressionDataFieldInfo();
        // Checks presence on both sides first and stops the test on a mismatch, so the optional
        // holds a value whenever the block below reads it.
        ASSERT_EQ(info != nullptr, c.dataType.has_value()) << c.name;
        if (info) {
            EXPECT_EQ(info->entityDataFieldInfoDataType(), *c.dataType) << c.name;
            EXPECT_EQ(std::dynamic_pointer_cast<NQTypedObjectInfo>(info)->name(), c.name);
        }
    }
}

// Follows a two-step chain, City over Address over &Customer, through root, path and type, then
// repeats the path check on an archived node.
TEST_F(NQNamedElementExpressionTest, PropertiesOverAStructuredVariableNameItsMembers) {
    auto address = expression(property("Address", variable("&Customer")), &elements);
    auto city = std::dynamic_pointer_cast<NQWorkWithPropertyExpression>(
        expression(property("City", property("Address", variable("&Customer"))), &elements));
    ASSERT_NE(city, nullptr);

    std::shared_ptr<NQExpression> root;
    std::optional<std::string> specifier;
    // Walks down the targets past the inner Address property until it reaches the variable, so the
    // root is not simply the direct target.
    ASSERT_TRUE(city->expressionTryResolveRootTargetExpression(&root));
    EXPECT_EQ(root->expressionType(), NQExpressionType::Variable);
    // The path is built from the root outwards and leaves out the root's own name: "Address.City",
    // not "Customer.Address.City".
    ASSERT_TRUE(city->expressionTryResolveInvariantFieldSpecifier(&specifier));
    EXPECT_EQ(specifier, "Address.City");

    // This type comes from the member definition in the knowledge base, found by the path; "City"
    // declares no type in the metadata.
    auto cityInfo = city->expressionDataFieldInfo();
    ASSERT_NE(cityInfo, nullptr);
    EXPECT_EQ(cityInfo->entityDataFieldInfoDataType(), NQDataType::VarChar);
    EXPECT_EQ(cityInfo->entityDataFieldInfoLength(), 40u);
    // Stopping one step earlier names a member that is itself a structure, so its information
    // reports a structured type and not a simple one.
    ASSERT_NE(address->expressionDataFieldInfo(), nullptr);
    EXPECT_EQ(address->expressionDataFieldInfo()->entityDataFieldInfoDataType(),
              NQDataType::StructuredDataType);

    // The path must still resolve after an archive round trip. The description, unlike the
    // specifier, does include the root variable with its "&".
    auto decoded = std::dynamic_pointer_cast<NQWorkWithPropertyExpression>(nqtest::archivedAndRead(city));
    ASSERT_NE(decoded, nullptr);
    ASSERT_TRUE(decoded->expressionTryResolveInvariantFieldSpecifier(&specifier));
    EXPECT_EQ(specifier, "Address.City");
    EXPECT_EQ(decoded->description(), "&Customer.Address.City");
}

TEST_F(NQNamedElementExpressionTest, PropertiesOverOtherTargetsFallBackToTheirOwnTypes) {
    // Total is a plain Numeric variable without members, so there is no path to follow and the
    // built-in type of "count" applies.
    auto count = std::dynamic_pointer_cast<NQWorkWithPropertyExpression>(
        expression(property("count", variable("&Total")), &elements));
    std::optional<std::string> specifier;
    EXPECT_FALSE(count->expressionTryResolveInvariantFieldSpecifier(&specifier));
    EXPECT_EQ(count->expressionDataFieldInfo()->entityDataFieldInfoDataType(), NQDataType::Numeric);

    // A declared type beats the built-in one: "count" would be Numeric, but Date is declared and
    // wins. This is the reverse of a resolved variable, where the descriptor beats the
    // declaration.
    auto declared = expression(R"({"@exprType": "property", "@propName": "count", "@exprDataType": "Date",
        "target": {"@exprType": "variable", "@exprValue": "&Total"}})",
                               &elements);
    EXPECT_EQ(declared->expressionDataFieldInfo()->entityDataFieldInfoDataType(), NQDataType::Date);

    // A function call can't serve as a root, and "Name" has neither a built-in nor a declared
    // type, so there is no field information either.
    auto overFunction = std::dynamic_pointer_cast<NQWorkWithPropertyExpression>(
        expression(property("Name", R"({"@exprType": "function", "@funcName": "now"})")));
    std::shared_ptr<NQExpression> root;
    EXPECT_FALSE(overFunction->expressionTryResolveRootTargetExpression(&root));
    EXPECT_EQ(overFunction->expressionDataFieldInfo(), nullptr);

    // Root and path are separate answers: a control is accepted as the root, here the direct
    // target itself, but still gives no field path.
    auto overControl = std::dynamic_pointer_cast<NQWorkWithPropertyExpression>(
        expression(property("Visible", R"({"@exprType": "control", "@exprValue": "Grid"})")));
    ASSERT_TRUE(overControl->expressionTryResolveRootTargetExpression(&root));
    EXPECT_EQ(root, overControl->expressionTargetExpression());
    EXPECT_FALSE(overControl->expressionTryResolveInvariantFieldSpecifier(&specifier));
}

TEST_F(NQNamedElementExpressionTest, ArchivesKeepNamesAndDescriptors) {
    auto node = expression(variable("&Total"), &elements);
    // The round trip is given the node alone, without the data elements, so the descriptor checked
    // below has to come out of the archive.
    auto decoded = std::dynamic_pointer_cast<NQExpressionWithFieldDescriptor>(nqtest::archivedAndRead(node));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->expressionFieldName(), "Total");
    ASSERT_NE(decoded->expressionFieldDescriptor(), nullptr);
    EXPECT_EQ(decoded->expressionFieldDescriptor()->entityDataFieldName(), "Total");

    // Decoding applies the same rule as reading JSON: an empty name gives no node.
    for (std::string_view kind : {"NQWorkWithDomainExpression", "NQWorkWithVariableExpression"}) {
        EXPECT_EQ(nqtest::decodeImpostor<NQObject>(
                      std::string(kind),
                      [](NQKeyedArchiver& coder) { coder.encodeString("", "expressionElementName.nq"); }),
                  nullptr)
            << kind;
    }
    // The name is valid, so the object of a foreign class under the descriptor key causes the
    // refusal. A wrong descriptor is not treated like an absent one, which attributes do allow.
    EXPECT_EQ(nqtest::decodeImpostor<NQObject>(
                  "NQWorkWithAttributeExpression",
                  [](NQKeyedArchiver& coder) {
                      coder.encodeString("CustomerId", "expressionElementName.nq");
                      coder.encodeObject(std::make_shared<NQActionParameters>(), "exprFieldDesc.nq");
                  }),
              nullptr);
    // A property is incomplete without its target, so the name alone does not decode.
    EXPECT_EQ(nqtest::decodeImpostor<NQObject>(
                  "NQWorkWithPropertyExpression",
                  [](NQKeyedArchiver& coder) { coder.encodeString("Count", "expressionElementName.nq"); }),
              nullptr);
}
