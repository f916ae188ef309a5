// The readers of a panel's variables, attribute elements and parameters.

#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithElementReaders.h"
#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "panels/NQPanelReaderTestSupport.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using nqtest::json;
using Readers = NQWorkWithElementReaders;

// Feeds JSON text to the static readers for variables, attribute elements and parameters and
// checks the objects or error texts they give back. A read returns a result that has to be tested
// before it is dereferenced, since success and failure share one return type. The parts meet in
// the parameters: variables are read by name, turned into a map of data elements, and a pointer to
// that map goes to the parameter reader. Names with a leading & are looked up in the map, other
// names are checked as attributes.
class NQWorkWithElementReadersTest : public nqtest::PanelReaderTest {
protected:
    // Two layers are unwrapped here: the outer result may hold an error, and the optional inside
    // it is empty when there was no metadata. Both cases yield an empty map, and an error also
    // marks the test as failed without stopping it.
    NQDataElementsByName variables(const std::string& list) {
        auto read = Readers::workWithVariablesByNameFromMetadata(context, json(list));
        EXPECT_TRUE(read.has_value());
        return read && *read ? Readers::dataElementsByName(**read) : NQDataElementsByName();
    }
};

// The same duplicate is handled in two ways: the list keeps both entries called Total, so three
// entries give a size of 3, while the map has one slot per name, so two entries give a size of 1.
TEST_F(NQWorkWithElementReadersTest, ReadsVariablesInOrderAndByNameTheLaterWins) {
    auto list = Readers::workWithVariablesFromMetadata(
        context, json(R"([{"Name": "Total", "Type": "Numeric"}, {"Name": "Mode", "Type": "Character"},
                          {"Name": "Total", "Type": "Character", "Description": "Later"}])"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1]->name(), "Mode");
    // The typed information points back to the element that owns it, so code holding only the
    // information can still reach the variable.
    EXPECT_EQ((*list)[1]->typedObjectInfo()->parentModelObject(), (*list)[1]);

    auto byName =
        Readers::workWithVariablesByNameFromMetadata(context, json(R"([{"Name": "Total", "Type": "Numeric"},
                          {"Name": "Total", "Type": "Character", "Description": "Later"}])"));
    ASSERT_TRUE(byName.has_value() && byName->has_value());
    ASSERT_EQ((*byName)->size(), 1u);
    // The type tells which duplicate won: Numeric here would mean that the first entry had been
    // kept.
    EXPECT_EQ((*byName)->at("Total")->typedObjectInfo()->entityDataFieldInfoDataType(),
              NQDataType::Character);

    // A single object in place of an array is read as a list of one.
    auto one =
        Readers::workWithVariablesFromMetadata(context, json(R"({"Name": "Only", "Type": "Numeric"})"));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->size(), 1u);
    // An absent value is a success with an empty optional, so callers can tell "no variables
    // given" from a failed read.
    auto none = Readers::workWithVariablesByNameFromMetadata(context, NQValue());
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, std::nullopt);
}

// One bad entry fails the whole read, even after good ones: in the first list entry 0 is valid,
// yet the result is an error whose path names index 1. The logger is created before the reads so
// that it can record what they log.
TEST_F(NQWorkWithElementReadersTest, RefusesVariablesItCannotType) {
    NQScopedRecordingLogger logger;
    auto notObject =
        Readers::workWithVariablesFromMetadata(context, json(R"([{"Name": "A", "Type": "Numeric"}, 3])"));
    ASSERT_FALSE(notObject.has_value());
    EXPECT_EQ(said(notObject.error()), "Expected variable's metadata to be a JSON object. at [1]");

    auto untyped =
        Readers::workWithVariablesFromMetadata(context, json(R"([{"Name": "A", "Type": "Nothing"}])"));
    ASSERT_FALSE(untyped.has_value());
    EXPECT_EQ(said(untyped.error()), "Unknown datatype reading variable information at [0]");
    const auto messages = logger->messages();
    // The logged text differs from the returned error: it goes on with "from metadata: " and
    // further text instead of the path, hence the comparison by prefix.
    EXPECT_TRUE(std::ranges::any_of(messages, [](const std::string& message) {
        return message.starts_with("Unknown datatype reading variable information from metadata: ");
    }));
}

TEST_F(NQWorkWithElementReadersTest, ReadsAttributeElements) {
    auto attributes = Readers::workWithAttributesFromMetadata(
        context, json(R"([{"@attribute": ")" + nqtest::attributeReference("CustomerId") +
                      R"(", "@isKey": true, "@description": "Customer"},
                          {"@attribute": ")" +
                      nqtest::attributeReference("CustomerName") + R"(", "@description": ""}])"));
    ASSERT_TRUE(attributes.has_value());
    ASSERT_EQ(attributes->size(), 2u);
    EXPECT_EQ((*attributes)[0]->name(), "CustomerId");
    EXPECT_TRUE((*attributes)[0]->isKey());
    EXPECT_EQ((*attributes)[0]->storedDesc(), "Customer");
    // The second entry has no @isKey, which reads as false, and its empty description is stored as
    // no description rather than as empty text.
    EXPECT_FALSE((*attributes)[1]->isKey());
    EXPECT_EQ((*attributes)[1]->storedDesc(), std::nullopt);

    // An empty array is valid here and gives an empty list, unlike an empty parameter array, which
    // is refused.
    auto empty = Readers::workWithAttributesFromMetadata(context, json("[]"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    struct Case {
        const char* entries;
        const char* said;
    };
    // The bare name CustomerId is refused although the same attribute was read above through
    // attributeReference: the reader wants the reference form. A number in its place gives the
    // same text as a malformed name.
    for (const Case& bad :
         {Case{R"(["x"])", "Expected attribute's metadata to be a JSON object. at [0]"},
          Case{R"([{"@attribute": "CustomerId"}])", "Invalid attribute name in metadata. at [0]"},
          Case{R"([{"@attribute": 7}])", "Invalid attribute name in metadata. at [0]"}}) {
        auto read = Readers::workWithAttributesFromMetadata(context, json(bad.entries));
        ASSERT_FALSE(read.has_value()) << bad.entries;
        EXPECT_EQ(said(read.error()), bad.said) << bad.entries;
    }
}

TEST_F(NQWorkWithElementReadersTest, BindsParametersToVariablesAndAttributes) {
    const NQDataElementsByName elements = variables(R"([{"Name": "Total", "Type": "Numeric"}])");
    // Entry 0 has no @value, so the variable comes from @name and no parameter name is left over.
    // Entry 1 has both, so @value is the bound element and @name the parameter's own name. In
    // entry 2 the numeric @name is ignored instead of failing the read.
    auto parameters =
        Readers::workWithParamentersFromMetadata(context, json(R"({"parameter": [{"@name": "&Total"},
                               {"@value": "CustomerId", "@name": "Id", "@accessor": "out", "@null": false},
                               {"@value": "&Total", "@name": 3, "@accessor": ""}]})"),
                                                 &elements);
    ASSERT_TRUE(parameters.has_value() && *parameters);
    const auto& list = (*parameters)->parameters();
    ASSERT_EQ(list.size(), 3u);

    // The class of the result shows how the name was resolved: &Total became a variable parameter,
    // while CustomerId below became an attribute parameter.
    auto total = std::dynamic_pointer_cast<NQWorkWithParameterVariable>(list[0]);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->name(), "Total");
    EXPECT_EQ(total->paramName(), std::nullopt);
    // Without @null the flag defaults to true, so metadata has to say false to turn it off, as
    // entry 1 does.
    EXPECT_TRUE(total->nullValue());
    EXPECT_EQ(total->kind(), NQParameterKind::InOut);

    auto customer = std::dynamic_pointer_cast<NQWorkWithParameterAttribute>(list[1]);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->name(), "CustomerId");
    EXPECT_EQ(customer->paramName(), "Id");
    EXPECT_EQ(customer->kind(), NQParameterKind::Out);
    EXPECT_FALSE(customer->nullValue());

    EXPECT_EQ(list[2]->paramName(), std::nullopt);
    // An empty accessor falls back to InOut, just as the missing one in entry 0 does.
    EXPECT_EQ(list[2]->kind(), NQParameterKind::InOut);
    EXPECT_EQ(list[0]->parentModelObject(), *parameters);
}

// The attribute is added in lower case and requested in upper case, so the lookup has to ignore
// case, while the parameter keeps the metadata's spelling. A null map is enough because the name
// has no leading &.
TEST_F(NQWorkWithElementReadersTest, AnAttributeParameterKeepsItsNameAsWritten) {
    addAttributes({"customerid"});
    auto parameter =
        Readers::workWithParamenterFromMetadata(context, json(R"({"@value": "CUSTOMERID"})"), nullptr);
    ASSERT_TRUE(parameter.has_value());
    EXPECT_EQ((*parameter)->name(), "CUSTOMERID");
    EXPECT_EQ((*parameter)->type(), 0);
}

// Null, an empty object and an object without the "parameter" key all succeed with a null pointer.
// A "parameter" key that holds an empty array is an error instead, as the malformed cases below
// show.
TEST_F(NQWorkWithElementReadersTest, AbsentParametersAreNone) {
    for (const char* metadata : {"null", "{}", R"({"other": 1})"}) {
        auto read = Readers::workWithParamentersFromMetadata(context, json(metadata), nullptr);
        ASSERT_TRUE(read.has_value()) << metadata;
        EXPECT_EQ(*read, nullptr) << metadata;
    }
}

TEST_F(NQWorkWithElementReadersTest, RefusesMalformedParameters) {
    const NQDataElementsByName elements = variables(R"([{"Name": "Total", "Type": "Numeric"}])");
    struct Case {
        const char* metadata;
        const char* said;
    };
    // Errors about the outer object have an empty path after "at ". A single object under
    // "parameter" is still reported as parameter[0], as if it were an array of one. An @name
    // without & does not make up for a numeric @value, and the last case shows that a valid first
    // entry does not save the read.
    const Case cases[] = {
        {"[]", "Expected Parameters' metadata to be a JSON object. at "},
        {R"({"parameter": []})", "Could not find any Parameter in Parameters metadata. at "},
        {R"({"parameter": [3]})", "Expected Parameter's metadata to be a JSON object. at parameter[0]"},
        {R"({"parameter": {"@value": ""}})", "Invalid parameter name in metadata. at parameter[0]"},
        {R"({"parameter": {"@value": 5, "@name": "Total"}})",
         "Invalid parameter name in metadata. at parameter[0]"},
        {R"({"parameter": {"@value": "&Missing"}})",
         "Variable '&Missing' doesn't have a definition at parameter[0]"},
        {R"({"parameter": {"@value": "&CustomerId"}})",
         "Variable '&CustomerId' doesn't have a definition at parameter[0]"},
        {R"({"parameter": [{"@name": "&Total"}, {"@value": "Unknown"}]})",
         "Parameter 'Unknown' is not a valid attribute at parameter[1]"},
    };
    // The map also gets an attribute element, so &CustomerId finds an entry of the wrong kind. It
    // must fail with the same text as a name that is not in the map, which means that finding the
    // key is not enough.
    NQDataElementsByName withAttribute = elements;
    withAttribute.emplace("CustomerId", std::make_shared<NQWorkWithDataElementAttribute>("CustomerId"));
    for (const Case& bad : cases) {
        auto read = Readers::workWithParamentersFromMetadata(context, json(bad.metadata), &withAttribute);
        ASSERT_FALSE(read.has_value()) << bad.metadata;
        EXPECT_EQ(said(read.error()), bad.said) << bad.metadata;
    }
}

} // namespace
