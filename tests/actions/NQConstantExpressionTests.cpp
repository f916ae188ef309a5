// Literal nodes: numbers, dates, Booleans and strings read from "@exprValue",
// the literals they refuse, strings translated on every read, and their archives.

#include "actions/NQExpressionTestSupport.h"

#include "NQObjectsModel/actions/NQExpressionConstant.h"
#include "NQObjectsModel/actions/NQExpressionString.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include <gtest/gtest.h>

namespace {

using nqtest::failureMessage;
using nqtest::readExpression;

std::string constant(std::string_view kind, std::string_view valueJSON) {
    return R"({"@exprType": ")" + std::string(kind) + R"(", "@exprValue": )" + std::string(valueJSON) + "}";
}

} // namespace

TEST(NQConstantExpression, ReadsItsLiteral) {
    const struct {
        std::string kind;
        std::string value;
        NQValue expected; // absent: refused
    } cases[] = {
        {"number", R"("42")", NQValue::integer(42)},
        {"number", R"("+3.50")", NQValue::real(3.5)},
        {"number", R"("-0.25")", NQValue::real(-0.25)},
        {"number", "42", NQValue()},
        {"number", R"("12abc")", NQValue()},
        {"number", R"("")", NQValue()},
        {"date", R"("#2020-05-06#")",
         NQValue::date(*NQEntityHelper::dateValueFromNQConstant("#2020-05-06#"))},
        {"date", R"("2020-05-06")", NQValue()},
        {"date", "20200506", NQValue()},
        {"boolean", R"("true")", NQValue::boolean(true)},
        {"boolean", "1", NQValue::boolean(true)},
        {"boolean", R"("maybe")", NQValue::boolean(false)},
        {"boolean", "null", NQValue::boolean(false)},
        {"string", R"("'abc'")", NQValue::string("abc")},
        {"string", R"("plain")", NQValue::string("plain")},
        {"string", "12", NQValue::string("12")},
        {"string", "[]", NQValue()},
        {"keyword", R"("\"Done\"")", NQValue::string("Done")},
    };
    for (const auto& c : cases) {
        auto node = readExpression(constant(c.kind, c.value));
        if (c.expected.isAbsent()) {
            EXPECT_EQ(failureMessage(node), "Invalid expression metadata") << c.kind << " " << c.value;
            continue;
        }
        ASSERT_TRUE(node.has_value()) << c.kind << " " << c.value << ": " << failureMessage(node);
        auto value = std::dynamic_pointer_cast<NQExpressionConstant>(*node)->expressionConstantValue();
        EXPECT_EQ(value, c.expected) << c.kind << " " << c.value;
        EXPECT_EQ(value.type(), c.expected.type()) << c.kind << " " << c.value;
        auto decoded = std::dynamic_pointer_cast<NQExpressionConstant>(nqtest::archivedAndRead(*node));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->expressionConstantValue(), c.expected);
        EXPECT_EQ(decoded->expressionType(), (*node)->expressionType());
    }
    auto absentBoolean = nqtest::expression(R"({"@exprType": "boolean"})");
    EXPECT_EQ(std::dynamic_pointer_cast<NQExpressionConstant>(absentBoolean)->expressionConstantValue(),
              NQValue::boolean(false));
}

TEST(NQConstantExpression, StringsSayWhetherTheyAreTranslated) {
    const struct {
        std::string_view value;
        std::string_view text;
        bool translatable;
    } cases[] = {
        {R"("'Hello'")", "Hello", true},
        {R"("!'Hello'")", "Hello", false},
        {R"("'!Hello'")", "!Hello", false},
        {R"("Hello")", "Hello", false},
        {R"("''")", "", false},
    };
    for (const auto& c : cases) {
        auto node =
            std::dynamic_pointer_cast<NQExpressionString>(nqtest::expression(constant("string", c.value)));
        ASSERT_NE(node, nullptr) << c.value;
        EXPECT_EQ(node->expressionConstantValueString(), c.text) << c.value;
        EXPECT_EQ(node->expressionTranslatable(), c.translatable) << c.value;
        EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(node)->description(),
                  "\"" + std::string(c.text) + "\"");
        auto decoded = std::dynamic_pointer_cast<NQExpressionString>(nqtest::archivedAndRead(node));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->expressionConstantValueString(), c.text);
        EXPECT_EQ(decoded->expressionTranslatable(), c.translatable);
    }
}

TEST(NQConstantExpression, AnArchiveNeedsAValueOfTheKindsType) {
    const struct {
        std::string className;
        NQValue value;
    } cases[] = {
        {"NQWorkWithNumberExpression", NQValue()},
        {"NQWorkWithNumberExpression", NQValue::string("1")},
        {"NQWorkWithStringExpression", NQValue::integer(1)},
        {"NQWorkWithDateExpression", NQValue::real(3)},
        {"NQWorkWithBooleanExpression", NQValue::integer(1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nqtest::decodeImpostor<NQObject>(c.className,
                                                   [&](NQKeyedArchiver& coder) {
                                                       coder.encodeValue(c.value,
                                                                         "expressionConstantValue.nq");
                                                   }),
                  nullptr)
            << c.className << " " << c.value.description();
    }
}
