// Action parameters: value texts classified, parameter lists read from
// metadata (and the lists refused), the factory's forms, the typed view of
// each kind, the host's conversion of constants made once, and the archives.

#include "actions/NQExpressionShape.h"
#include "actions/NQExpressionTestSupport.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedCoreDataFieldValueConversion.h"

#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/actions/NQActionParameterAttribute.h"
#include "NQObjectsModel/actions/NQActionParameterConstant.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQActionParameterVariable.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/sdt/NQSDTTestSupport.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using nqtest::failureMessage;
using nqtest::json;
using nqtest::parameterShape;

// A descriptor of a collection sub-level, which no parameter may stand for.
class SubLevelDescriptor : public NQEntityDataFieldDescriptor {
public:
    std::string entityDataFieldName() const override { return "Lines"; }
    // This answer is what makes actionParameterWithFieldDescriptor throw in TheFactoryForms.
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::SubLevel; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override { return nullptr; }
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override { return nullptr; }
};

// Members are initialised from top to bottom, so the model is already current when the customer
// element is made, and it is the last to be destroyed. Names such as &Missing and CustomerName are
// absent from the elements, and the tests rely on that for their unresolved cases.
class NQActionParametersTest : public testing::Test {
protected:
    NQScopedCurrentModel current{
        NQModel::create(nqtest::sdtKnowledgeBase({nqtest::customerWithAddressMetadata}))};
    std::shared_ptr<NQProcedureParameterVariable> customer =
        nqtest::structuredVariableElement("Customer", "Customer");
    std::shared_ptr<NQProcedureParameterAttribute> customerId = nqtest::attributeElement("CustomerId");
    NQDataElementsByName elements = nqtest::dataElements({customer, customerId});

    // Hands back the raw result so that tests of refusals can look at the error. The word
    // "expression" is the key under which a nested expression is looked for.
    NQResult<std::shared_ptr<NQActionParameter>> readParameter(std::string_view metadata) {
        return NQActionParameters::actionParameterFromMetadata(json(metadata), "expression", &elements);
    }
    // For metadata that should be accepted. A refusal is recorded as a non-fatal failure and gives
    // null, so the calling test goes on and has to expect a null pointer.
    std::shared_ptr<NQActionParameter> parameter(std::string_view metadata) {
        auto read = readParameter(metadata);
        EXPECT_TRUE(read.has_value()) << metadata << ": " << failureMessage(read);
        return read ? *read : nullptr;
    }
};

} // namespace

// The form of the text alone decides, with no lookup of names. A lone & is already a variable.
// Whatever fails to complete a constant falls back to attribute: 12abc is no number, #someday#
// holds no date or time, and 'Hello lacks its closing quote.
TEST(NQActionParameterClassification, ValueTextsAsATable) {
    const struct {
        std::optional<std::string_view> text;
        NQActionParameterType type;
    } cases[] = {
        {std::nullopt, NQActionParameterType::None},
        {"", NQActionParameterType::None},
        {"&Customer", NQActionParameterType::Variable},
        {"&Customer.Address", NQActionParameterType::Variable},
        {"&", NQActionParameterType::Variable},
        {"true", NQActionParameterType::Constant},
        {"FALSE", NQActionParameterType::Constant},
        {"'Hello'", NQActionParameterType::Constant},
        {"\"Hello\"", NQActionParameterType::Constant},
        {"!'Hello'", NQActionParameterType::Constant},
        {"#2020-05-06#", NQActionParameterType::Constant},
        {"#10:30#", NQActionParameterType::Constant},
        {"42", NQActionParameterType::Constant},
        {"-12", NQActionParameterType::Constant},
        {"12.50", NQActionParameterType::Constant},
        {"+7", NQActionParameterType::Constant},
        {".5", NQActionParameterType::Constant},
        {"12abc", NQActionParameterType::Attribute},
        {"1x", NQActionParameterType::Attribute},
        {"-", NQActionParameterType::Attribute},
        {"+", NQActionParameterType::Attribute},
        {".", NQActionParameterType::Attribute},
        {"#someday#", NQActionParameterType::Attribute},
        {"'Hello", NQActionParameterType::Attribute},
        {"tru", NQActionParameterType::Attribute},
        {"!a", NQActionParameterType::Attribute},
        {"CustomerName", NQActionParameterType::Attribute},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQActionParameter::actionParameterTypeFromValueExpression(c.text), c.type)
            << c.text.value_or("(none)");
        // The second function differs in one answer: where the first gives None, for a missing or
        // empty text, it gives an empty optional.
        EXPECT_EQ(NQActionParameter::actionParameterTypeFromValueExpressionIfAny(c.text),
                  c.type == NQActionParameterType::None ? std::nullopt : std::optional(c.type))
            << c.text.value_or("(none)");
    }
}

// The cases fix an order of precedence. A nested expression beats @value, and @value beats @name
// as the source of the value. With both texts present, @name is the target name printed before the
// equals sign; without a usable @value it supplies the value instead and no target name remains.
// An array as @value counts as unusable, so 'Fallback' is taken, yet an empty string is usable and
// makes an empty constant.
TEST_F(NQActionParametersTest, OneParameterFromItsMetadata) {
    const struct {
        std::string_view metadata;
        std::string shape;
    } cases[] = {
        {R"({"@name": "CustomerId", "@value": "&Customer"})", "CustomerId=var Customer"},
        {R"({"@value": "&Customer.Address.City"})", "var Customer"},
        {R"({"@name": "'Hello'"})", R"(const "Hello")"},
        {R"({"@value": "true"})", "const true"},
        {R"({"@value": "42", "@name": ""})", "const 42"},
        {R"({"@value": 7})", "const 7"},
        {R"({"@value": "CustomerName"})", "attr CustomerName"},
        {R"({"@value": "CustomerId", "@name": "Id"})", "Id=attr CustomerId"},
        {R"({"@value": "12abc"})", "attr 12abc"},
        {R"({"@value": ""})", R"(const "")"},
        {R"({"@value": [], "@name": "'Fallback'"})", R"(const "Fallback")"},
        {R"({"expression": {"@exprType": "number", "@exprValue": "1"}, "@name": "p", "@value": "ignored"})",
         "p=4 1"},
    };
    for (const auto& c : cases) {
        auto read = parameter(c.metadata);
        ASSERT_NE(read, nullptr) << c.metadata;
        EXPECT_EQ(parameterShape(*read), c.shape) << c.metadata;
        // The same expected shape is used after the archive, so a detail lost in encoding or
        // decoding shows up as a different text.
        auto decoded = nqtest::roundTrip<NQActionParameter>(read);
        ASSERT_NE(decoded, nullptr) << c.metadata;
        EXPECT_EQ(parameterShape(*decoded), c.shape) << c.metadata;
    }
}

TEST_F(NQActionParametersTest, TheKindsOfParametersFromMetadata) {
    auto variable =
        std::dynamic_pointer_cast<NQActionParameterVariable>(parameter(R"({"@value": "&Customer"})"));
    ASSERT_NE(variable, nullptr);
    // The parameter holds the very element from the fixture, not a copy.
    EXPECT_EQ(variable->actionParameterFieldDescriptor(), customer);
    EXPECT_EQ(variable->actionParameterVariableFieldSpecifier(), std::nullopt);
    // The specifier is all that follows the first dot, so Address.City stays in one piece. A dot
    // with nothing after it counts as no specifier, not as an empty one.
    for (auto [text, specifier] :
         {std::pair{"&Customer.Address.City", std::optional<std::string>("Address.City")},
          std::pair{"&Customer.", std::optional<std::string>()}}) {
        auto narrowed = std::dynamic_pointer_cast<NQActionParameterVariable>(
            parameter(R"({"@value": ")" + std::string(text) + R"("})"));
        EXPECT_EQ(narrowed->actionParameterVariableFieldSpecifier(), specifier) << text;
    }
    auto city = std::dynamic_pointer_cast<NQActionParameterVariable>(
        parameter(R"({"@value": "&Customer.Address.City"})"));
    // The text gives no length, so the 40 has to come from following Address.City through the
    // structured type of the current model.
    ASSERT_NE(city->actionParameterResolvedFieldInfo(), nullptr);
    EXPECT_EQ(city->actionParameterResolvedFieldInfo()->entityDataFieldInfoLength(), 40u);

    auto hello = std::dynamic_pointer_cast<NQActionParameterConstant>(parameter(R"({"@name": "'Hello'"})"));
    EXPECT_EQ(hello->dataType(), NQDataType::LongVarChar);
    EXPECT_TRUE(hello->translatable());
    // The text came from @name and was used up as the value, so it is not reported as the target
    // name too.
    EXPECT_EQ(hello->actionParameterCalledTargetParameterName(), std::nullopt);
    // An exclamation mark just inside the quotes turns translation off but stays part of the
    // value, as the comparison with !Hello shows.
    auto untranslated =
        std::dynamic_pointer_cast<NQActionParameterConstant>(parameter(R"({"@value": "'!Hello'"})"));
    EXPECT_FALSE(untranslated->translatable());
    EXPECT_EQ(untranslated->constantValue().value, NQValue::string("!Hello"));

    auto number = std::dynamic_pointer_cast<NQActionParameterConstant>(parameter(R"({"@value": "42"})"));
    EXPECT_EQ(number->dataType(), NQDataType::Numeric);
    EXPECT_EQ(number->actionParameterFieldInfo()->entityDataFieldInfoLength(), 18u);
    // Asking for the type, the field information and the raw value must not set off the host's
    // conversion.
    EXPECT_FALSE(number->constantValue().coreDataConverted);
    // An empty text becomes a Character constant, not the LongVarChar of a quoted text, and is not
    // translatable.
    auto empty = std::dynamic_pointer_cast<NQActionParameterConstant>(parameter(R"({"@value": ""})"));
    EXPECT_EQ(empty->dataType(), NQDataType::Character);
    EXPECT_EQ(empty->constantValue().value, NQValue::string(""));
    EXPECT_FALSE(empty->translatable());

    // An attribute that is not among the elements is still accepted. It has no descriptor from
    // outside, so the parameter itself answers as its field descriptor, while the optional
    // accessor tells the two situations apart by giving null.
    auto attribute =
        std::dynamic_pointer_cast<NQActionParameterAttribute>(parameter(R"({"@value": "CustomerName"})"));
    EXPECT_EQ(attribute->actionParameterFieldName(), "CustomerName");
    EXPECT_EQ(attribute->optionalActionParameterFieldDescriptor(), nullptr);
    EXPECT_EQ(attribute->actionParameterFieldDescriptor(),
              std::dynamic_pointer_cast<NQEntityDataFieldDescriptor>(attribute));
    // With a known name the fixture's attribute is used in place of the parameter itself.
    auto bound =
        std::dynamic_pointer_cast<NQActionParameterAttribute>(parameter(R"({"@value": "CustomerId"})"));
    EXPECT_EQ(bound->actionParameterFieldDescriptor(), customerId);
}

// An unknown variable is an error, unlike an unknown attribute, and the message quotes the full
// text with its specifier. An expression key that is present but null is refused as well: the
// reader does not fall back to the valid @value beside it.
TEST_F(NQActionParametersTest, ParametersThatAreRefused) {
    const struct {
        std::string_view metadata;
        std::string_view message;
    } cases[] = {
        {R"("CustomerName")", "Action parameter invalid metadata."},
        {R"({})", "Action parameter invalid value expression."},
        {R"({"@value": null, "@name": []})", "Action parameter invalid value expression."},
        {R"({"@value": "&Missing"})", "Could not find definition for variable '&Missing'"},
        {R"({"@name": "CustomerId", "@value": "&Missing.Name"})",
         "Could not find definition for variable '&Missing.Name'"},
        {R"({"expression": "1"})", "Invalid expression metadata"},
        {R"({"expression": null, "@value": "1"})", "Invalid expression metadata"},
    };
    for (const auto& c : cases) {
        auto read = readParameter(c.metadata);
        EXPECT_EQ(failureMessage(read), c.message) << c.metadata;
    }
    // The error for missing text is a model error whose wording sits in the localized description,
    // with no developer description.
    auto noText = readParameter("{}");
    ASSERT_FALSE(noText.has_value());
    EXPECT_EQ(noText.error().developerDescription(), std::nullopt);
    EXPECT_EQ(noText.error().localizedDescription(), "Action parameter invalid value expression.");
    EXPECT_TRUE(noText.error().isModelError());
}

TEST_F(NQActionParametersTest, ListsFromMetadata) {
    // A missing key and a null value both mean that there are no parameters: the read succeeds
    // with a null list, so callers have to check the pointer as well as the result.
    auto none = NQActionParameters::actionParametersFromMetadata(json(R"({"other": 1})"), &elements);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, nullptr);
    auto nullList =
        NQActionParameters::actionParametersFromMetadata(json(R"({"parameter": null})"), &elements);
    ASSERT_TRUE(nullList.has_value());
    EXPECT_EQ(*nullList, nullptr);

    // A lone object is accepted in place of an array and gives a list of one.
    auto one = NQActionParameters::actionParametersFromMetadata(json(R"({"parameter": {"@value": "1"}})"),
                                                                &elements);
    ASSERT_TRUE(one.has_value() && *one);
    EXPECT_EQ((*one)->parameters().size(), 1u);

    auto three = NQActionParameters::actionParametersFromMetadata(
        json(R"({"parameter": [{"@value": "&Customer"}, {"@value": "CustomerId"}, {"@value": "'x'"}]})"),
        &elements);
    ASSERT_TRUE(three.has_value() && *three);
    std::vector<std::string> shapes;
    for (const auto& descriptor : (*three)->actionParametersDescriptors()) {
        // The cast is to a reference, so a descriptor that is no NQActionParameter would throw
        // here and fail the test.
        shapes.push_back(parameterShape(dynamic_cast<const NQActionParameter&>(*descriptor)));
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"var Customer", "attr CustomerId", R"(const "x")"}));

    // An empty array is an error, in contrast to null above. One bad entry refuses the whole list,
    // and the first failure is the one reported: with &Missing and &Gone both unknown, the message
    // names &Missing.
    const struct {
        std::string_view metadata;
        std::string_view message;
    } refused[] = {
        {R"([])", "Action parameters invalid metadata."},
        {R"({"parameter": []})", "Action parameters has 0 parameters."},
        {R"({"parameter": [{"@value": "1"}, "CustomerId"]})", "Action parameter invalid metadata."},
        {R"({"parameter": [{"@value": "&Missing"}, {"@value": "&Gone"}]})",
         "Could not find definition for variable '&Missing'"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(
            failureMessage(NQActionParameters::actionParametersFromMetadata(json(c.metadata), &elements)),
            c.message)
            << c.metadata;
    }
}

TEST_F(NQActionParametersTest, TheFactoryForms) {
    // Text and descriptor have to fit together. An empty text with a descriptor gives null, and so
    // does a variable text without one; an empty text with no descriptor is an empty constant.
    EXPECT_EQ(NQActionParameter::actionParameterValueExpression("", customer), nullptr);
    EXPECT_EQ(NQActionParameter::actionParameterValueExpression("&Customer", nullptr), nullptr);
    EXPECT_EQ(parameterShape(*NQActionParameter::actionParameterValueExpression("", nullptr, "p")),
              R"(p=const "")");
    // For a text that reads as an attribute, the descriptor passed in counts if it is an
    // attribute, and its name CustomerId then replaces Code. A variable's descriptor does not fit,
    // so in the next case Code is kept and the descriptor is dropped.
    EXPECT_EQ(parameterShape(*NQActionParameter::actionParameterValueExpression("Code", customerId)),
              "attr CustomerId");
    auto byText = NQActionParameter::actionParameterValueExpression("Code", customer);
    EXPECT_EQ(parameterShape(*byText), "attr Code");
    EXPECT_EQ(std::dynamic_pointer_cast<NQActionParameterAttribute>(byText)
                  ->optionalActionParameterFieldDescriptor(),
              nullptr);

    // The second argument is a field specifier. It has no effect on an attribute, while for a
    // variable an empty one is stored as none.
    auto attribute = NQActionParameter::actionParameterWithFieldDescriptor(customerId, "Ignored", "Id");
    EXPECT_EQ(parameterShape(*attribute), "Id=attr CustomerId");
    auto variable = std::dynamic_pointer_cast<NQActionParameterVariable>(
        NQActionParameter::actionParameterWithFieldDescriptor(customer, "", "c"));
    EXPECT_EQ(parameterShape(*variable), "c=var Customer");
    EXPECT_EQ(variable->actionParameterVariableFieldSpecifier(), std::nullopt);
    EXPECT_EQ(std::dynamic_pointer_cast<NQActionParameterVariable>(
                  NQActionParameter::actionParameterWithFieldDescriptor(customer, "Address"))
                  ->actionParameterVariableFieldSpecifier(),
              "Address");
    // This refusal is a thrown NQException and not a null result. Reaching the line after the call
    // means that nothing was thrown, so the failure is added by hand.
    try {
        NQActionParameter::actionParameterWithFieldDescriptor(std::make_shared<SubLevelDescriptor>());
        ADD_FAILURE() << "a sub-level descriptor made a parameter";
    } catch (const NQException& exception) {
        EXPECT_EQ(std::string(exception.what()), "Action parameter could not be of sublevel type.");
    }

    auto varchar = NQActionParameter::actionParameterVarcharWithConstantValue("abc", true, "t");
    EXPECT_EQ(varchar->dataType(), NQDataType::LongVarChar);
    EXPECT_TRUE(varchar->translatable());
    EXPECT_EQ(varchar->actionParameterCalledTargetParameterName(), "t");
    // The flag passed in is true, but a numeric constant still reports that it is not
    // translatable.
    EXPECT_FALSE(NQActionParameterConstant(std::nullopt, NQValue::integer(1), NQDataType::Numeric, true)
                     .translatable());

    auto node = nqtest::expression(R"({"@exprType": "number", "@exprValue": "1"})");
    auto expression = NQActionParameter::actionParameterWithExpression(node, "n");
    // The node is shared with the parameter, not copied. A null node gives no parameter at all.
    EXPECT_EQ(expression->actionParameterExpression(), node);
    EXPECT_EQ(expression->actionParameterType(), NQActionParameterType::Expression);
    EXPECT_EQ(NQActionParameter::actionParameterWithExpression(nullptr), nullptr);
}

// The value is null in all cases, so the answers can depend on the data type alone: length 18 for
// Numeric, 36 for GUID and 0 for the others listed. Date and DateTime both carry a date format and
// a time format, even though a Date holds no time.
TEST(NQActionParameterConstant, IsItsOwnFieldInformation) {
    const struct {
        NQDataType dataType;
        uint64_t length;
        NQDataDateFormat dateFormat;
        NQDataTimeFormat timeFormat;
    } cases[] = {
        {NQDataType::Numeric, 18, NQDataDateFormat::None, NQDataTimeFormat::None},
        {NQDataType::GUID, 36, NQDataDateFormat::None, NQDataTimeFormat::None},
        {NQDataType::Date, 0, NQDataDateFormat::TwoDigitYear, NQDataTimeFormat::HoursMinutes},
        {NQDataType::DateTime, 0, NQDataDateFormat::TwoDigitYear, NQDataTimeFormat::HoursMinutes},
        {NQDataType::LongVarChar, 0, NQDataDateFormat::None, NQDataTimeFormat::None},
        {NQDataType::Boolean, 0, NQDataDateFormat::None, NQDataTimeFormat::None},
    };
    for (const auto& c : cases) {
        auto constant =
            std::make_shared<NQActionParameterConstant>(std::nullopt, NQValue::null(), c.dataType, false);
        auto info = constant->actionParameterFieldInfo();
        // The field information is the constant itself seen through another interface, so the two
        // pointers must be equal.
        EXPECT_EQ(info, std::dynamic_pointer_cast<NQEntityDataFieldInfo>(constant));
        EXPECT_EQ(info->entityDataFieldInfoDataType(), c.dataType);
        EXPECT_EQ(info->entityDataFieldInfoLength(), c.length);
        EXPECT_EQ(info->entityDataFieldInfoDecimals(), 0u);
        EXPECT_EQ(info->entityDataFieldInfoDateFormat(), c.dateFormat);
        EXPECT_EQ(info->entityDataFieldInfoTimeFormat(), c.timeFormat);
        EXPECT_EQ(info->entityDataFieldInfoSpecialDomain(), NQSpecialDomainType::None);
        EXPECT_FALSE(info->entityDataFieldInfoIsCollection());
        EXPECT_FALSE(info->entityDataFieldInfoIsPassword());
        EXPECT_EQ(info->entityDataFieldInfoBasedOnType(), NQBasedOnType::None);
        EXPECT_EQ(info->entityDataFieldInfoBasedOnInfo(), nullptr);
        EXPECT_EQ(info->entityDataFieldInfoInputPicture(), std::nullopt);
    }
}

// The conversion is lazy and its result is kept. The counter follows three situations: many first
// readers at once, a constant archived after conversion, and a constant archived before it was
// ever read.
TEST(NQActionParameterConstant, TheHostConvertsTheValueOnceEvenUnderConcurrentFirstReads) {
    std::atomic<int> conversions = 0;
    // Declared after the counter that its function refers to, so it is destroyed first and the
    // function is gone before the counter is.
    nqtest::ScopedCoreDataFieldValueConversion conversion(
        [&conversions](const std::shared_ptr<NQEntityDataFieldInfo>& info, const NQValue& value) {
            // The function runs on one of the reader threads, which is why the counter is atomic.
            ++conversions;
            EXPECT_EQ(info->entityDataFieldInfoDataType(), NQDataType::Numeric);
            // The text is built from the input, so a second pass over a converted value would read
            // "converted converted 5" and show up even without the counter.
            return NQValue::string("converted " + value.description());
        });
    auto constant = std::make_shared<NQActionParameterConstant>(std::nullopt, NQValue::integer(5),
                                                                NQDataType::Numeric, false);
    // Sized before the threads start: each thread writes to its own element, and the vector does
    // not grow while references to its elements are in use.
    std::vector<NQValue> answers(8);
    std::vector<std::thread> readers;
    for (auto& answer : answers) {
        readers.emplace_back([&constant, &answer] { answer = constant->actionParameterConstantValue(); });
    }
    // The answers may be read once all threads have been joined, not before.
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(conversions.load(), 1);
    for (const NQValue& answer : answers) {
        EXPECT_EQ(answer, NQValue::string("converted 5"));
    }

    auto decoded = nqtest::roundTrip<NQActionParameterConstant>(constant);
    ASSERT_NE(decoded, nullptr);
    // The archive carries the converted value together with its flag, so the decoded constant does
    // not ask the host again and the count stays at 1.
    EXPECT_TRUE(decoded->constantValue().coreDataConverted);
    EXPECT_EQ(decoded->actionParameterConstantValue(), NQValue::string("converted 5"));
    EXPECT_EQ(conversions.load(), 1);

    auto archivedFirst = std::make_shared<NQActionParameterConstant>(std::nullopt, NQValue::integer(6),
                                                                     NQDataType::Numeric, false);
    // Archiving an unread constant converts it first, which takes the count to 2. The original
    // keeps that result too: reading both objects afterwards adds nothing.
    auto decodedFirst = nqtest::roundTrip<NQActionParameterConstant>(archivedFirst);
    EXPECT_EQ(conversions.load(), 2);
    EXPECT_EQ(decodedFirst->actionParameterConstantValue(), NQValue::string("converted 6"));
    EXPECT_EQ(archivedFirst->actionParameterConstantValue(), NQValue::string("converted 6"));
    EXPECT_EQ(conversions.load(), 2);
}

TEST(NQActionParameterConstant, WithoutAHostConversionTheValueIsKept) {
    auto constant = NQActionParameter::actionParameterVarcharWithConstantValue("abc", false);
    EXPECT_EQ(constant->actionParameterConstantValue(), NQValue::string("abc"));
    // A host that answers with an absent value is taken at its word; the constant does not go back
    // to its own text. A new constant is needed here, since the first one has already been read.
    nqtest::ScopedCoreDataFieldValueConversion nothing([](const auto&, const NQValue&) { return NQValue(); });
    auto translatable = NQActionParameter::actionParameterVarcharWithConstantValue("abc", true);
    EXPECT_TRUE(translatable->actionParameterConstantValue().isAbsent());
}

// Each case writes an archive under a real class name but with contents of the test's choosing,
// and decoding must give null and not a half-filled object.
TEST_F(NQActionParametersTest, ArchivesRefuseWhatNoParameterHolds) {
    const struct {
        std::string className;
        nqtest::ArchiveImpostor::Encoder encoder;
    } cases[] = {
        {"NQActionParameters", [](NQKeyedArchiver&) {}},
        {"NQActionParameters",
         [](NQKeyedArchiver& coder) {
             // An archivable object of an unrelated class stands where a parameter is expected, so
             // the key is present and the type of the entry is what gets refused.
             coder.encodeObjectArray(std::vector{NQWorkWithExpressionDataType::fromString("Date")},
                                     "parameters.nq");
         }},
        {"NQActionParameterExpression", [](NQKeyedArchiver&) {}},
        {"NQActionParameterAttribute",
         [](NQKeyedArchiver& coder) { coder.encodeInteger(1, "fieldName.nq"); }},
        {"NQActionParameterAttribute",
         [](NQKeyedArchiver& coder) {
             // The name is valid, which leaves the descriptor's class as the reason for the
             // refusal.
             coder.encodeString("CustomerId", "fieldName.nq");
             coder.encodeObject(NQWorkWithExpressionDataType::fromString("Date"), "fieldDescriptor.nq");
         }},
        {"NQActionParameterVariable",
         [](NQKeyedArchiver& coder) { coder.encodeString("Customer", "fieldName.nq"); }},
        {"NQActionParameterVariable",
         [this](NQKeyedArchiver& coder) {
             // An attribute's descriptor is a real field descriptor, but a variable parameter does
             // not accept it.
             coder.encodeString("CustomerId", "fieldName.nq");
             coder.encodeObject(customerId, "fieldDescriptor.nq");
         }},
        {"NQActionParameterVariable",
         [this](NQKeyedArchiver& coder) {
             coder.encodeString("Customer", "fieldName.nq");
             coder.encodeObject(customer, "fieldDescriptor.nq");
             // Name and descriptor are both right here, so the number in place of a text specifier
             // is the single defect. A specifier may be missing, but it may not have the wrong
             // type.
             coder.encodeInteger(3, "fieldSpecifier.nq");
         }},
        {"NQActionParameterConstant",
         [](NQKeyedArchiver& coder) { coder.encodeInteger(256, "dataType.nq"); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nqtest::decodeImpostor<NQObject>(c.className, c.encoder), nullptr) << c.className;
    }
    // The target name is treated more gently than the fields above: a number under its key is read
    // as no name, and the parameter still decodes.
    auto lenientName = nqtest::decodeImpostor<NQActionParameterAttribute>([](NQKeyedArchiver& coder) {
        coder.encodeInteger(5, NQActionParameter::kActionParameterCalledTargetParameterNameKey);
        coder.encodeString("CustomerId", "fieldName.nq");
    });
    ASSERT_NE(lenientName, nullptr);
    EXPECT_EQ(lenientName->actionParameterCalledTargetParameterName(), std::nullopt);
}

TEST_F(NQActionParametersTest, ListsAndTheirDescriptionsSurviveTheArchive) {
    auto list = NQActionParameters::actionParametersFromMetadata(
        json(R"({"parameter": [{"@value": "&Customer.Address", "@name": "a"}, {"@value": "2"}]})"),
        &elements);
    ASSERT_TRUE(list.has_value() && *list);
    auto decoded = nqtest::roundTrip<NQActionParameters>(*list);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->parameters().size(), 2u);
    EXPECT_EQ(decoded->description(), (*list)->description());
    EXPECT_TRUE(decoded->description().starts_with(
        "<NQActionParameters>: parameters = (<<NQActionParameterVariable>"));
    // The description puts the specifier at the end of the first parameter and then the second
    // parameter as a bare 2, which also shows that the order was kept.
    EXPECT_NE(decoded->description().find("\n\tfieldSpecifier: Address>, 2)"), std::string::npos);
    // An empty list made in code survives, although metadata with an empty array is refused. An
    // archive that lacks the list altogether is refused above, so empty and missing stay distinct.
    EXPECT_TRUE(
        nqtest::roundTrip<NQActionParameters>(std::make_shared<NQActionParameters>())->parameters().empty());
}

// For a variable the name stops before the specifier, so &Customer.Address gives Customer. An
// expression is looked into when it is a plain variable or attribute; a function call, like a
// constant, has no field name.
TEST_F(NQActionParametersTest, TheFieldNameOfAParameter) {
    const struct {
        std::string_view metadata;
        std::optional<std::string> name;
    } cases[] = {
        {R"({"@value": "&Customer.Address"})", "Customer"},
        {R"({"@value": "CustomerName"})", "CustomerName"},
        {R"({"@value": "42"})", std::nullopt},
        {R"({"expression": {"@exprType": "variable", "@exprValue": "&Customer"}})", "Customer"},
        {R"({"expression": {"@exprType": "attribute", "@exprValue": "CustomerId"}})", "CustomerId"},
        {R"({"expression": {"@exprType": "function", "@funcName": "now"}})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQEntityHelper::entityDataFieldNameFromActionParameterDescriptor(parameter(c.metadata)),
                  c.name)
            << c.metadata;
    }
    // A null descriptor is valid input here and gives no name.
    EXPECT_EQ(NQEntityHelper::entityDataFieldNameFromActionParameterDescriptor(nullptr), std::nullopt);
}
