// One expression element of every kind made by the factory, with its kind,
// declared data type, name, children and description, and the same tree read
// back from its archive; the elements the factory refuses; trees nested
// beyond any real expression.

#include "actions/NQExpressionShape.h"
#include "actions/NQExpressionTestSupport.h"

#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/actions/NQExpressionType.h"
#include "NQObjectsModel/actions/NQWorkWithFunctionExpression.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

using nqtest::expression;
using nqtest::expressionShape;

// One row feeds three tests: the element is parsed and compared with kind, shape and description,
// while keyword is also matched against the registry and used as the test's name. Keywords must
// therefore be unique and made only of characters that GoogleTest allows in a test name.
struct KindCase {
    std::string keyword;
    std::string element;
    NQExpressionType kind;
    std::string shape;
    std::string description;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing row would be shown as raw bytes, since the struct has no stream operator.
void PrintTo(const KindCase& kindCase, std::ostream* stream) {
    *stream << kindCase.keyword;
}

// Computes the expected date text through the library's own conversion and description, so the
// table does not fix a date format. The conversion's result is dereferenced unchecked, so the
// constant must be one that it can read. It runs while kindCases is initialised, before main.
std::string dateOf(std::string_view constant) {
    return NQValue::date(*NQEntityHelper::dateValueFromNQConstant(constant)).description();
}

// Several rows show normalisation: "Len" and "AND" come out in lower case while "Item" keeps its
// case, "+3.50" becomes 3.5, and a reference such as "84a1...-GetCustomer" keeps just the name.
// The string and keyword rows share kind 7. Arithmetic without a left operand is the unary "-(2)".
// The collection row declares no type of its own and takes Collection/Numeric(4) from its first
// item; its raw string needs the json delimiter because "Numeric(4)" contains the two characters
// that would end a plain raw string.
const KindCase kindCases[] = {
    {"function",
     R"({"@exprType": "function", "@funcName": "Len", "parameters": {"parameter": {"@value": "&Name", "@name": "text"}}})",
     NQExpressionType::Function, "0 len(text=var Name)", "len(text)"},
    {"method",
     R"({"@exprType": "method", "@methName": "Item", "target": {"@exprType": "variable", "@exprValue": "&Names"},
         "parameters": {"parameter": {"@value": "1"}}})",
     NQExpressionType::Method, "1 Item(9 Names, const 1)", "&Names.Item(1)"},
    {"property",
     R"({"@exprType": "property", "@propName": "Count", "target": {"@exprType": "variable", "@exprValue": "&Names"}})",
     NQExpressionType::Property, "2 Count(9 Names)", "&Names.Count"},
    {"logic",
     R"({"@exprType": "logic", "@operator": "AND", "left": {"@exprType": "boolean", "@exprValue": true},
         "right": {"@exprType": "boolean", "@exprValue": "false"}})",
     NQExpressionType::Logic, "3 and(6 true, 6 false)", "and(true,false)"},
    {"number", R"({"@exprType": "number", "@exprValue": "+3.50"})", NQExpressionType::Number, "4 3.5", "3.5"},
    {"date", R"({"@exprType": "date", "@exprValue": "#2020-05-06#"})", NQExpressionType::Date,
     "5 " + dateOf("#2020-05-06#"), dateOf("#2020-05-06#")},
    {"boolean", R"({"@exprType": "boolean", "@exprValue": "true"})", NQExpressionType::Boolean, "6 true",
     "true"},
    {"string", R"({"@exprType": "string", "@exprValue": "\"Hello\""})", NQExpressionType::String,
     R"(7 "Hello")", R"("Hello")"},
    {"keyword", R"({"@exprType": "keyword", "@exprValue": "Cancel"})", NQExpressionType::String,
     R"(7 "Cancel")", R"("Cancel")"},
    {"attribute", R"({"@exprType": "attribute", "@exprValue": "CustomerId"})", NQExpressionType::Attribute,
     "8 CustomerId", "CustomerId"},
    {"variable", R"({"@exprType": "variable", "@exprValue": "&Name"})", NQExpressionType::Variable, "9 Name",
     "&Name"},
    {"arithmetic",
     R"({"@exprType": "arithmetic", "@operator": "-", "right": {"@exprType": "number", "@exprValue": "2"}})",
     NQExpressionType::Arithmetic, "10 -(4 2)", "-(2)"},
    {"control", R"({"@exprType": "control", "@exprValue": "Grid1"})", NQExpressionType::Control, "11 Grid1",
     "Grid1"},
    {"datatype", R"({"@exprType": "datatype", "@exprValue": "Numeric"})", NQExpressionType::DataType,
     "12 numeric", "numeric"},
    {"constructor", R"({"@exprType": "constructor", "@exprDataType": "Collection/SDT/Customer"})",
     NQExpressionType::Constructor, "13<Collection/SDT/Customer>", "new(Customer)"},
    {"nqobject",
     R"({"@exprType": "nqobject", "@exprValue": "84a12160-f59b-4ad7-a683-ea4481ac23e9-GetCustomer",
         "Parameters": {"parameter": [{"@value": "'x'"}, {"@value": "2"}]}})",
     NQExpressionType::NQObject, R"(14 GetCustomer(const "x", const 2))", R"(GetCustomer("x", 2))"},
    {"image", R"({"@exprType": "image", "@exprValue": "Logo"})", NQExpressionType::Image, "15 Logo",
     "Image: Logo"},
    {"domain", R"({"@exprType": "domain", "@exprValue": "Status"})", NQExpressionType::Domain, "16 Status",
     "Domain: Status"},
    {"collection",
     R"json({"@exprType": "collection", "parameter": [
         {"@exprType": "number", "@exprValue": "1", "@exprDataType": "Numeric(4)"},
         {"@exprType": "number", "@exprValue": "2"}]})json",
     NQExpressionType::Collection, "17<Collection/Numeric(4)>(4<Numeric(4)> 1, 4 2)", "1, 2"},
    {"nqobjectlink",
     R"({"@exprType": "nqobjectlink", "@exprValue": "1db606f2-af09-4cf9-a3b5-b481519d28f6-Customer"})",
     NQExpressionType::NQObjectLink, "18 Customer", "Customer()"},
    {"styleclass", R"({"@exprType": "styleclass", "@exprValue": "Title"})", NQExpressionType::StyleClass,
     "19 Title", "Style Class: Title"},
};

// GoogleTest builds a new fixture for each row, so a row cannot see changes that another made to
// the elements.
class NQExpressionKindTest : public testing::TestWithParam<KindCase> {
protected:
    // The rows that mention &Name and &Names can be read only with these definitions. A variable
    // without one ends in "Could not find definition for variable", as the &Gone cases further
    // down show. A new row that uses another variable needs its definition here.
    NQDataElementsByName elements = nqtest::dataElements({
        nqtest::variableElement("Name", NQDataType::VarChar),
        nqtest::variableElement("Names", NQDataType::Character, nqtest::json(R"({"ic": true})")),
    });
};

} // namespace

// Runs a row twice, once on the node the factory made and once on the node read back from its
// archive. Both passes compare with the table and not with each other, so a field lost while
// archiving shows up as a wrong shape or description.
TEST_P(NQExpressionKindTest, IsMadeFromItsElementAndKeptByTheArchive) {
    const KindCase& kindCase = GetParam();
    auto node = expression(kindCase.element, &elements);
    // Fatal on purpose, because the checks below dereference the pointer. The same holds for
    // decoded after the archive is read.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(NQExpressionTypeFromString(kindCase.keyword), kindCase.kind);
    EXPECT_EQ(node->expressionType(), kindCase.kind);
    EXPECT_EQ(expressionShape(node), kindCase.shape);
    // description() is reached through NQObject, so the node, held by its expression type, is cast
    // across first.
    EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(node)->description(), kindCase.description);

    auto decoded = nqtest::archivedAndRead(node);
    ASSERT_NE(decoded, nullptr);
    // Compares pointers, not contents: a round trip that handed back the same object would pass
    // the later checks without having proved anything about the archive.
    EXPECT_NE(decoded, node);
    EXPECT_EQ(decoded->expressionType(), kindCase.kind);
    EXPECT_EQ(expressionShape(decoded), kindCase.shape);
    EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(decoded)->description(), kindCase.description);
}

// The lambda names each instance after its keyword, so a single kind can be run or filtered by
// name. GoogleTest rejects duplicate or empty names and characters other than letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, NQExpressionKindTest, testing::ValuesIn(kindCases),
                         [](const testing::TestParamInfo<KindCase>& info) { return info.param.keyword; });

// Comparing the two sets works in both directions: a kind registered without a row fails, and so
// does a row whose keyword is not registered. The test relies on no other test leaving a keyword
// behind in the shared registry.
TEST(NQWorkWithExpressionFactory, EveryRegisteredKindHasItsRowAndEveryRowItsKind) {
    std::set<std::string> registered;
    for (const std::string& keyword : NQWorkWithExpressionFactory::Kinds::registry().names()) {
        registered.insert(keyword);
    }
    std::set<std::string> tabled;
    for (const KindCase& kindCase : kindCases) {
        tabled.insert(kindCase.keyword);
    }
    EXPECT_EQ(registered, tabled);
    // Fixes the size as well, so removing a kind together with its row is noticed. Adding a kind
    // means a new row, this number, and the count of distinct kinds in the next test if its
    // enumerator is new.
    EXPECT_EQ(registered.size(), 21u);
}

// The 21 keywords give 20 distinct kinds because "string" and "keyword" both map to String.
TEST(NQExpressionType, KeywordsAreExactAndEveryKindHasOne) {
    std::set<NQExpressionType> kinds;
    for (const KindCase& kindCase : kindCases) {
        kinds.insert(NQExpressionTypeFromString(kindCase.keyword));
    }
    EXPECT_EQ(kinds.size(), 20u);
    // A keyword that the conversion did not know would put None in the set, and could still leave
    // a plausible count.
    EXPECT_FALSE(kinds.contains(NQExpressionType::None));
    // Four ways to miss: wrong case, a leading space, empty text and no text at all. The matching
    // neither trims nor folds case.
    for (auto text :
         {std::optional<std::string_view>("Collection"), std::optional<std::string_view>(" string"),
          std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
        EXPECT_EQ(NQExpressionTypeFromString(text), NQExpressionType::None);
        // The two conversions differ only in how they report a miss: one returns the None
        // enumerator, the other an empty optional.
        EXPECT_EQ(NQExpressionTypeFromStringIfAny(text), std::nullopt);
    }
    EXPECT_EQ(NQExpressionTypeFromStringIfAny("nqobjectlink"), NQExpressionType::NQObjectLink);
}

// The refused elements cover null, an empty dictionary, an array around a valid element, and an
// @exprType that is absent, not a string, wrongly cased, empty or unregistered. They share one
// message, so a caller cannot tell these causes apart by the text.
TEST(NQWorkWithExpressionFactory, RefusesElementsOfNoKind) {
    for (std::string_view element : {
             R"(null)",
             R"({})",
             R"([{"@exprType": "number", "@exprValue": "1"}])",
             R"({"@exprValue": "1"})",
             R"({"@exprType": 4, "@exprValue": "1"})",
             R"({"@exprType": "Collection", "parameter": []})",
             R"({"@exprType": "", "@exprValue": "1"})",
             R"({"@exprType": "lambda"})",
         }) {
        auto node = nqtest::readExpression(element);
        EXPECT_FALSE(node.has_value()) << element;
        EXPECT_EQ(nqtest::failureMessage(node), "Invalid expression metadata") << element;
        // EXPECT_FALSE does not stop the test, so this guard keeps error() from being called on a
        // result that holds a node.
        if (!node) {
            EXPECT_EQ(node.error().domain(), NQModelErrorDomain);
            EXPECT_EQ(node.error().code(), 0);
        }
    }
    // An absent value is a separate case from the JSON null above: it never passes through the
    // parser and goes straight to the factory.
    EXPECT_EQ(nqtest::failureMessage(
                  NQWorkWithExpressionFactory::workWithExpressionFromMetadata(NQValue(), nullptr)),
              "Invalid expression metadata");
}

namespace {

// "-(-(...(1)))", nested that deep, built as a value (no parser in between).
NQValue unaryChain(std::size_t depth) {
    // The innermost number counts as the first level. The loop then wraps it depth - 1 times:
    // depth 1 is the bare number and depth 3 gives -(-(1)). Building from the inside outwards
    // needs no recursion.
    NQValue node = nqtest::json(R"({"@exprType": "number", "@exprValue": "1"})");
    for (std::size_t level = 1; level < depth; ++level) {
        node = NQValueDictionaryBuilder()
                   .set("@exprType", NQValue::string("arithmetic"))
                   .set("@operator", NQValue::string("-"))
                   .set("right", node)
                   .build();
    }
    return node;
}

// "len(len(...(1)))": every level goes through an expression parameter.
NQValue functionChain(std::size_t depth) {
    // Counted as in unaryChain: depth 3 is len(len(1)), two calls around one number.
    NQValue node = nqtest::json(R"({"@exprType": "number", "@exprValue": "1"})");
    for (std::size_t level = 1; level < depth; ++level) {
        NQValue parameter = NQValueDictionaryBuilder().set("expression", node).build();
        // The single parameter is put in an array, which adds the index step to the path. With a
        // bare dictionary a level would take three steps instead of four, and deepestFunctionChain
        // would no longer be the limit.
        NQValue parameters = NQValueDictionaryBuilder().set("parameter", NQValue::array({parameter})).build();
        node = NQValueDictionaryBuilder()
                   .set("@exprType", NQValue::string("function"))
                   .set("@funcName", NQValue::string("len"))
                   .set("parameters", parameters)
                   .build();
    }
    return node;
}

} // namespace

// The deepest unary chain enters "right" once a level; the deepest call
// chain enters "parameters", "parameter", [0] and "expression" a level.
constexpr std::size_t deepestUnaryChain = NQWorkWithExpressionFactory::maximumNesting + 1;
// The added one is the innermost number, which enters nothing further. The division rounds down
// because a call needs its four steps in full: with a limit of 10, 10 / 4 + 1 gives 3 nodes, whose
// two calls take 8 steps, while a third call would need 12.
constexpr std::size_t deepestFunctionChain = NQWorkWithExpressionFactory::maximumNesting / 4 + 1;

// Holds the accepting side of the limit, and the test of deeper trees holds the refusing side one
// level further on. Together they catch a bound that is off by one.
TEST(NQWorkWithExpressionFactory, ATreeAsDeepAsADocumentCanBeIsRead) {
    for (NQValue element : {unaryChain(deepestUnaryChain), functionChain(deepestFunctionChain)}) {
        auto node = NQWorkWithExpressionFactory::workWithExpressionFromMetadata(element, nullptr);
        EXPECT_TRUE(node.has_value()) << nqtest::failureMessage(node);
    }
}

// Archiving and reading back recurse in code of their own, so depth is tried there separately. A
// call chain of 100 holds 99 calls and takes 396 steps, so this test also needs maximumNesting to
// be at least 396.
TEST(NQWorkWithExpressionFactory, DeepTreesAreArchived) {
    for (NQValue element : {unaryChain(100), functionChain(100)}) {
        auto node = NQWorkWithExpressionFactory::workWithExpressionFromMetadata(element, nullptr);
        ASSERT_TRUE(node.has_value()) << nqtest::failureMessage(node);
        auto decoded = nqtest::archivedAndRead(*node);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(expressionShape(decoded), expressionShape(*node));
    }
}

// Values built in code (a host's, a test's) reach the factory without the
// parser's bound; beyond a few thousand levels a value tree is too deep for
// its own destruction, so that is as deep as this goes.
TEST(NQWorkWithExpressionFactory, ADeeperTreeIsAMetadataErrorNotAStackOverflow) {
    // The first two values are one level past the limit and the other two far past it. Excess
    // depth has no message of its own and is reported like other invalid metadata.
    for (NQValue element : {unaryChain(deepestUnaryChain + 1), functionChain(deepestFunctionChain + 1),
                            unaryChain(2000), functionChain(2000)}) {
        auto node = NQWorkWithExpressionFactory::workWithExpressionFromMetadata(element, nullptr);
        EXPECT_EQ(nqtest::failureMessage(node), "Invalid expression metadata");
    }
}

// Metadata comes as documents: an expression nested 100,000 deep ends as
// the parser's error for the document, before any reader runs.
TEST(NQWorkWithExpressionFactory, ADocumentNestedTooDeeplyEndsAtTheParser) {
    // Each pass opens one brace and leaves it open after "right". The innermost number closes its
    // own, so exactly depth closing braces complete the text; it is well formed and can be refused
    // only for its depth.
    std::string text;
    constexpr std::size_t depth = 100000;
    for (std::size_t level = 0; level < depth; ++level) {
        text += R"({"@exprType": "arithmetic", "@operator": "-", "right": )";
    }
    text += R"({"@exprType": "number", "@exprValue": "1"})" + std::string(depth, '}');
    auto document = NQJSON::parse(text, "home.panel.json");
    ASSERT_FALSE(document.has_value());
    EXPECT_TRUE(document.error().isModelError());
}

namespace {

// A malformed element with the message and location its error must carry. An empty path means that
// the outermost element itself failed, so there is no step to name.
struct MalformedCase {
    std::string_view element;
    std::string message;
    std::optional<std::string> path;
};

} // namespace

// The paths follow the document's own spelling and form: "Parameters" keeps its capital, a lone
// parameter object adds no index, and array items count from zero, so [1] is the second. A missing
// target is reported at the key where it was expected. The "*" without a left operand is refused,
// although the table accepts "-" in that form.
TEST(NQWorkWithExpressionFactory, MalformedElementsSayWhereTheyFailed) {
    const MalformedCase cases[] = {
        {R"({"@exprType": "number", "@exprValue": "x"})", "Invalid expression metadata", std::nullopt},
        {R"({"@exprType": "logic", "@operator": "and", "right": {"@exprType": "boolean"},
             "left": {"@exprType": "number", "@exprValue": "x"}})",
         "Invalid expression metadata", "left"},
        {R"({"@exprType": "logic", "@operator": "and", "right": {"@exprType": "boolean"},
             "left": {"@exprType": "arithmetic", "@operator": "*", "right": {"@exprType": "number", "@exprValue": "1"}}})",
         "Invalid expression metadata", "left"},
        {R"({"@exprType": "arithmetic", "@operator": "-", "right": {"@exprType": "arithmetic", "@operator": "-",
             "right": {"@exprType": "Number", "@exprValue": "1"}}})",
         "Invalid expression metadata", "right.right"},
        {R"({"@exprType": "method", "@methName": "Refresh"})", "Invalid expression metadata", "target"},
        {R"({"@exprType": "property", "@propName": "Name", "target": {"@exprType": "variable", "@exprValue": "&Gone"}})",
         "Could not find definition for variable '&Gone'", "target"},
        {R"({"@exprType": "function", "@funcName": "len", "parameters": {"parameter": [
             {"@value": "1"}, {"expression": {"@exprType": "lambda"}}]}})",
         "Invalid expression metadata", "parameters.parameter[1].expression"},
        {R"({"@exprType": "function", "@funcName": "len", "Parameters": {"parameter": {"@value": "&Gone"}}})",
         "Could not find definition for variable '&Gone'", "Parameters.parameter"},
        {R"({"@exprType": "function", "@funcName": "len", "parameters": {"parameter": [{"@value": "1"}, 2]}})",
         "Action parameter invalid metadata.", "parameters.parameter[1]"},
        {R"({"@exprType": "function", "@funcName": "len", "parameters": {"parameter": []}})",
         "Action parameters has 0 parameters.", "parameters.parameter"},
        {R"({"@exprType": "collection", "@exprDataType": "Collection/Numeric", "parameter": [
             {"@exprType": "number", "@exprValue": "1"}, "2"]})",
         "Invalid expression metadata", "parameter[1]"},
    };
    for (const MalformedCase& c : cases) {
        auto node = nqtest::readExpression(c.element);
        // Fatal because both checks below need the error, which exists only when reading failed.
        ASSERT_FALSE(node.has_value()) << c.element;
        EXPECT_EQ(nqtest::failureMessage(node), c.message) << c.element;
        EXPECT_EQ(NQReadContext::pathOfError(node.error()), c.path) << c.element;
    }
}

// Starts from a context that is already five steps deep, as when an action is read inside a larger
// document, and expects the failing step to be appended to that path instead of starting a new
// one.
TEST(NQWorkWithExpressionFactory, APathIsInsideTheDocumentBeingRead) {
    // The five steps are kept in named locals until the last check, entered from the outside in,
    // which is the order in which the path lists them. An index is written as [0] directly after
    // the previous name, without a dot.
    NQReadContext context;
    auto events = context.at("Events");
    auto event = context.at(std::size_t{0});
    auto actions = context.at("Actions");
    auto action = context.at(std::size_t{2});
    auto expression = context.at("expression");
    auto node = NQWorkWithExpressionFactory::workWithExpression(
        context, nqtest::json(R"({"@exprType": "logic", "@operator": "or", "right": {"@exprType": "boolean"},
                                  "left": {"@exprType": "constructor"}})"));
    ASSERT_FALSE(node.has_value());
    EXPECT_EQ(NQReadContext::pathOfError(node.error()), "Events[0].Actions[2].expression.left");
    // After the failure the context is back at the caller's position, without the "left" that the
    // reader entered. A step left behind would give wrong paths to whatever is read next with the
    // same context.
    EXPECT_EQ(context.path(), "Events[0].Actions[2].expression");
}

// Checks the same element before, during and after the registration, so the success in the middle
// can come only from the added keyword.
TEST(NQWorkWithExpressionFactory, AHostAddsKindsAsTheLibraryDoes) {
    const std::string_view element = R"({"@exprType": "lambda", "@funcName": "now"})";
    EXPECT_EQ(nqtest::failureMessage(nqtest::readExpression(element)), "Invalid expression metadata");
    {
        // The explicit type turns the template's address into the reader type that the registry
        // stores. The new keyword reuses the function reader, which is why the shape begins with
        // 0, the same number as in the function row.
        NQWorkWithExpressionFactory::Kinds::Read read =
            &NQWorkWithExpression::readNode<NQWorkWithFunctionExpression>;
        // The registration lasts for this block only. If it outlived the block, "lambda" would
        // stay in the shared registry and the comparison of registered kinds with the table would
        // fail.
        NQRegistry<NQWorkWithExpressionFactory::Kinds::Kind>::Scoped lambda(
            NQWorkWithExpressionFactory::Kinds::registry(), "lambda", read);
        EXPECT_EQ(expressionShape(nqtest::expression(element)), "0 now");
    }
    EXPECT_EQ(nqtest::failureMessage(nqtest::readExpression(element)), "Invalid expression metadata");
}
