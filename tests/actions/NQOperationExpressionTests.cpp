// Operations, data-type and constructor nodes: which operators read a left
// operand and which may go without, the names kept in lower case, and the
// archives that must agree with the operator.

#include "actions/NQExpressionShape.h"
#include "actions/NQExpressionTestSupport.h"

#include "NQObjectsModel/actions/NQExpressionConstructor.h"
#include "NQObjectsModel/actions/NQExpressionOperation.h"
#include "NQObjectsModel/actions/NQWorkWithConstructorExpression.h"

#include <gtest/gtest.h>

namespace {

using nqtest::expressionShape;
using nqtest::failureMessage;
using nqtest::readExpression;

// Operands as ready JSON elements. They differ in value so that swapped operands would show up in
// the shape and in the description.
constexpr std::string_view one = R"({"@exprType": "number", "@exprValue": "1"})";
constexpr std::string_view two = R"({"@exprType": "number", "@exprValue": "2"})";

// An operand left as nullopt omits its key altogether, which is not the same as a bad value. The
// text is inserted raw, so the cases can pass the bare number 5, an empty array or a quoted string
// where an expression belongs.
std::string operation(std::string_view kind, std::string_view op, std::optional<std::string_view> left,
                      std::optional<std::string_view> right) {
    std::string element =
        R"({"@exprType": ")" + std::string(kind) + R"(", "@operator": ")" + std::string(op) + "\"";
    if (left) {
        element += R"(, "left": )" + std::string(*left);
    }
    if (right) {
        element += R"(, "right": )" + std::string(*right);
    }
    return element + "}";
}

} // namespace

TEST(NQOperationExpression, TheOperatorSaysWhichOperandsAreRead) {
    // "+" and "-" may go without a left operand, "*" and "and" may not. A left operand that is
    // present but unreadable, such as 5 under "-", is refused and not taken as absent. "not"
    // leaves its left operand unread, so the lambda there does no harm. The right operand is
    // needed in each case, and the operator is matched in any case but kept in lower case: "NOT"
    // gives "not".
    const struct {
        std::string kind;
        std::string op;
        std::optional<std::string_view> left;
        std::optional<std::string_view> right;
        std::string shape; // empty: refused
        std::string description;
    } cases[] = {
        {"arithmetic", "+", one, two, "10 +(4 1, 4 2)", "+(1,2)"},
        {"arithmetic", "-", std::nullopt, two, "10 -(4 2)", "-(2)"},
        {"arithmetic", "+", std::nullopt, two, "10 +(4 2)", "+(2)"},
        {"arithmetic", "*", std::nullopt, two, "", ""},
        {"arithmetic", "-", "5", two, "", ""},
        {"arithmetic", "-", one, std::nullopt, "", ""},
        {"logic", "NOT", R"({"@exprType": "lambda"})", two, "3 not(4 2)", "not(2)"},
        {"logic", "Or", one, two, "3 or(4 1, 4 2)", "or(1,2)"},
        {"logic", "and", std::nullopt, two, "", ""},
        {"logic", "and", "[]", two, "", ""},
        {"logic", "not", std::nullopt, "\"x\"", "", ""},
        {"logic", "", one, two, "", ""},
    };
    for (const auto& c : cases) {
        auto node = readExpression(operation(c.kind, c.op, c.left, c.right));
        // A refused case has no node to look at, so the loop moves on before the checks that
        // dereference it.
        if (c.shape.empty()) {
            EXPECT_EQ(failureMessage(node), "Invalid expression metadata") << c.kind << " " << c.op;
            continue;
        }
        ASSERT_TRUE(node.has_value()) << c.kind << " " << c.op << ": " << failureMessage(node);
        EXPECT_EQ(expressionShape(*node), c.shape);
        EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(*node)->description(), c.description);
        auto op = std::dynamic_pointer_cast<NQExpressionOperation>(*node);
        // Being unary follows from the stored operand, not from the metadata: the "NOT" case is
        // given a left operand but still counts as unary.
        EXPECT_EQ(op->isExpressionOperationUnary(), op->expressionLeftTargetExpression() == nullptr);
        // The same shape has to come back from an archive, with an omitted left operand still
        // omitted.
        EXPECT_EQ(expressionShape(nqtest::archivedAndRead(*node)), c.shape);
    }
}

// Archives are written by hand under the class names to reach combinations that reading JSON would
// not produce. The rule is stricter for "not": JSON ignores a left operand, while an archive that
// holds one is refused.
TEST(NQOperationExpression, AnArchiveMustAgreeWithItsOperator) {
    auto number = std::dynamic_pointer_cast<NQObject>(nqtest::expression(one));
    const struct {
        std::string className;
        std::string op;
        bool left;
        bool right;
        bool decodes;
    } cases[] = {
        {"NQWorkWithLogicExpression", "not", false, true, true},
        {"NQWorkWithLogicExpression", "not", true, true, false},
        {"NQWorkWithLogicExpression", "and", false, true, false},
        {"NQWorkWithArithmeticExpression", "*", false, true, false},
        {"NQWorkWithArithmeticExpression", "-", false, true, true},
        {"NQWorkWithArithmeticExpression", "-", true, false, false},
    };
    for (const auto& c : cases) {
        // Writes the keys the case asks for and no others, so an operand marked false is absent
        // from the archive and not stored as null.
        auto decoded = nqtest::decodeImpostor<NQObject>(c.className, [&](NQKeyedArchiver& coder) {
            coder.encodeString(c.op, "operatorKey.nq");
            if (c.left) {
                coder.encodeObject(number, "leftexprKey.nq");
            }
            if (c.right) {
                coder.encodeObject(number, "rightexprKey.nq");
            }
        });
        EXPECT_EQ(decoded != nullptr, c.decodes) << c.className << " " << c.op << " " << c.left;
    }
    // A left value that isn't an expression is dropped in decoding, where JSON would refuse it. As
    // "-" may stand without a left operand, the node survives and becomes unary.
    auto lenientLeft =
        nqtest::decodeImpostor<NQObject>("NQWorkWithArithmeticExpression", [&](NQKeyedArchiver& coder) {
            coder.encodeString("-", "operatorKey.nq");
            coder.encodeString("not an expression", "leftexprKey.nq");
            coder.encodeObject(number, "rightexprKey.nq");
        });
    ASSERT_NE(lenientLeft, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<NQExpressionOperation>(lenientLeft)->isExpressionOperationUnary());
}

// "VarChar" is stored as "varchar", so code that compares the name has to use lower case. An empty
// name is refused both from JSON and from an archive.
TEST(NQDataTypeExpression, KeepsItsNameInLowerCase) {
    EXPECT_EQ(expressionShape(nqtest::expression(R"({"@exprType": "datatype", "@exprValue": "VarChar"})")),
              "12 varchar");
    EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": "datatype", "@exprValue": ""})")),
              "Invalid expression metadata");
    EXPECT_EQ(nqtest::decodeImpostor<NQObject>(
                  "NQWorkWithDataTypeExpression",
                  [](NQKeyedArchiver& coder) { coder.encodeString("", "expDataTypeName.nq"); }),
              nullptr);
}

// The declared type says what to construct, so here it is required and may not be empty.
// "Collection/SDT/Customer" is split: the prefixes set the collection flag and the name is left as
// "Customer".
TEST(NQConstructorExpression, StandsForANewValueOfItsDeclaredType) {
    auto node = std::dynamic_pointer_cast<NQExpressionConstructor>(
        nqtest::expression(R"({"@exprType": "constructor", "@exprDataType": "Collection/SDT/Customer"})"));
    EXPECT_EQ(node->expressionConstructorDataTypeName(), "Customer");
    EXPECT_TRUE(node->expressionConstructorIsCollection());
    EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": "constructor"})")),
              "Invalid expression metadata");
    EXPECT_EQ(failureMessage(readExpression(R"({"@exprType": "constructor", "@exprDataType": ""})")),
              "Invalid expression metadata");
}

TEST(NQConstructorExpression, AnArchiveWithoutTheDataTypeGivesNoNode) {
    EXPECT_EQ(nqtest::decodeImpostor<NQObject>("NQWorkWithConstructorExpression", [](NQKeyedArchiver&) {}),
              nullptr);
    // A node built directly has no data type yet. Its accessors have to cope with that and answer
    // with an empty name, false and "new()".
    NQWorkWithConstructorExpression empty;
    EXPECT_EQ(empty.expressionConstructorDataTypeName(), "");
    EXPECT_FALSE(empty.expressionConstructorIsCollection());
    EXPECT_EQ(empty.description(), "new()");
}
