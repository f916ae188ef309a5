// The reader of a panel's data providers, their collection sub-levels and
// the data elements the panel resolves names against.

#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithBreakBy.h"
#include "NQObjectsModel/panels/NQWorkWithDataReader.h"
#include "NQObjectsModel/panels/NQWorkWithFilter.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearch.h"
#include "NQObjectsModel/panels/NQWorkWithOrders.h"
#include "NQObjectsModel/panels/NQWorkWithDataSublevel.h"
#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "panels/NQPanelReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nqtest::json;
using Reader = NQWorkWithDataReader;

// Builds the JSON of one attribute item for splicing into larger metadata. The key flag is written
// out even when false, so these items never exercise a missing "@isKey".
std::string attribute(std::string_view name, bool isKey = false) {
    return R"({"@attribute": ")" + nqtest::attributeReference(name) + R"(", "@isKey": )" +
           (isKey ? "true" : "false") + "}";
}

// An element without a name shows up as "?", so it fails the comparison visibly instead of
// throwing on an empty optional.
std::vector<std::string> namesOf(const NQWorkWithDataBase::Elements& elements) {
    std::vector<std::string> names;
    for (const auto& element : elements) {
        names.push_back(element->name().value_or("?"));
    }
    return names;
}

class NQWorkWithDataReaderTest : public nqtest::PanelReaderTest {
protected:
    // The variables are passed by reference and filled by the reader. They belong to the fixture,
    // so a second read in the same test starts with what the first one left; a test that needs a
    // clean start passes its own optional.
    NQResult<Reader::DataProviders> read(const std::string& metadata) {
        return Reader::workWithDataFromMetadata(context, json(metadata), variables);
    }

    std::optional<Reader::VariablesByName> variables;
};

// Single objects are given where lists are also allowed, and "@onlyDefinition" is the text "true"
// rather than a boolean; both are accepted.
TEST_F(NQWorkWithDataReaderTest, ReadsADataProviderWithItsElementsAndFlags) {
    auto providers = read(R"({"@DataProvider": "Customers", "attribute": [)" + attribute("CustomerId", true) +
                          "," + attribute("CustomerName") + R"(],
        "variable": {"Name": "Search", "Type": "Character"},
        "@autoRefreshTime": 30, "@isCollection": true, "@onlyDefinition": "true",
        "@bc": "Customer", "@level": "Customer", "IgnoreOutput": "CustomerName",
        "parameters": {"parameter": {"@value": "&Search"}}})");
    ASSERT_TRUE(providers.has_value());
    ASSERT_EQ(providers->size(), 1u);
    const auto& data = *providers->front();
    EXPECT_EQ(data.dataProviderName(), "Customers");
    // Attributes come before variables. "CustomerName" is listed as an attribute but also named in
    // "IgnoreOutput", so it moves out of the elements and into the ignored table: three declared
    // items leave two elements and one ignored.
    EXPECT_EQ(namesOf(data.elements()), (std::vector<std::string>{"CustomerId", "Search"}));
    ASSERT_TRUE(data.ignoreOutputElementsByName());
    EXPECT_EQ(data.ignoreOutputElementsByName()->size(), 1u);
    EXPECT_TRUE(data.ignoreOutputElementsByName()->contains("CustomerName"));
    EXPECT_EQ(data.refreshTimeout(), 30u);
    EXPECT_TRUE(data.isCollection());
    EXPECT_TRUE(data.onlyDefinition());
    EXPECT_EQ(data.bcName(), "Customer");
    EXPECT_EQ(data.level(), "Customer");
    EXPECT_EQ(namesOf(data.keyElements()), (std::vector<std::string>{"CustomerId"}));
    ASSERT_TRUE(data.dataProviderParameters());
    // The provider is made the parent of its parameters, the same object that the result list
    // holds.
    EXPECT_EQ(data.dataProviderParameters()->parentModelObject(), providers->front());
    ASSERT_TRUE(variables);
    EXPECT_TRUE(variables->contains("Search"));
    EXPECT_EQ(data.cacheProperties(), nullptr) << "no cache keys: the default policy";
}

TEST_F(NQWorkWithDataReaderTest, ReadsTheCachePolicyFromTheItem) {
    auto providers = read(R"([{"@DataProvider": "A", "@CacheEnabled": false},
                              {"@DataProvider": "B", "@CacheCheckForNewDataLapse": 300}])");
    ASSERT_TRUE(providers.has_value()) << said(providers.error());
    ASSERT_NE((*providers)[0]->cacheProperties(), nullptr);
    EXPECT_FALSE((*providers)[0]->cacheProperties()->cacheEnabled());
    ASSERT_NE((*providers)[1]->cacheProperties(), nullptr);
    EXPECT_EQ((*providers)[1]->cacheProperties()->frequencyAfterElipsedTime(), 300u);
}

// Values of the wrong type count as absent: the number in "@bc" and the list in "@level" give no
// value and no error. A refresh time of 99999999999 does not fit in 32 bits and is cut to the
// largest value that does, 4294967295, instead of wrapping round.
TEST_F(NQWorkWithDataReaderTest, AbsentValuesTakeTheirDefaults) {
    auto providers =
        read(R"([{"@DataProvider": "A", "@bc": 5, "@level": ["x"], "@autoRefreshTime": 99999999999},
                              {"@DataProvider": "B", "@isCollection": false,
                               "data": {"@level": "Lines"}}])");
    ASSERT_TRUE(providers.has_value());
    ASSERT_EQ(providers->size(), 2u);
    const auto& a = *(*providers)[0];
    EXPECT_EQ(a.bcName(), std::nullopt);
    EXPECT_EQ(a.level(), std::nullopt);
    EXPECT_EQ(a.refreshTimeout(), UINT32_MAX);
    EXPECT_FALSE(a.isCollection());
    EXPECT_EQ(a.ignoreOutputElementsByName(), std::nullopt);
    const auto& b = *(*providers)[1];
    EXPECT_EQ(b.refreshTimeout(), 0u);
    // "B" is not a collection, so its "data" is skipped and no sub-level is made.
    EXPECT_TRUE(b.sublevels().empty());
    // Neither item declares a variable, so the optional stays unset rather than becoming an empty
    // table.
    EXPECT_EQ(variables, std::nullopt);

    // Null metadata is a panel without data providers: an empty list, not an error.
    auto none = read("null");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

// The first item's parameter names a variable that only the second item declares. This works only
// if the variables of all items are gathered before any parameters are resolved; a single pass in
// list order would fail on "&Later".
TEST_F(NQWorkWithDataReaderTest, EveryItemSeesTheVariablesOfTheOthers) {
    auto providers = read(R"([{"@DataProvider": "First", "parameters": {"parameter": {"@value": "&Later"}}},
                              {"@DataProvider": "Second", "variable": {"Name": "Later", "Type": "Numeric"}}])");
    ASSERT_TRUE(providers.has_value()) << said(providers.error());
    const auto& parameter = (*providers)[0]->dataProviderParameters()->parameters().front();
    EXPECT_EQ(parameter->name(), "Later");
    EXPECT_TRUE(std::dynamic_pointer_cast<NQWorkWithParameterVariable>(parameter));
    // Seeing a variable does not add it: it stays an element of the item that declared it.
    EXPECT_TRUE((*providers)[0]->elements().empty());
    EXPECT_EQ(namesOf((*providers)[1]->elements()), (std::vector<std::string>{"Later"}));
}

// Three levels are nested, with "data" given as an object, a list and an object again. Variables
// declared at any depth must end up in the panel's table.
TEST_F(NQWorkWithDataReaderTest, ReadsNestedSublevelsWhoseVariablesReachThePanel) {
    auto providers = read(R"({"@DataProvider": "Orders", "@isCollection": true, "data": {
        "@level": "Lines", "attribute": )" +
                          attribute("Total") + R"(,
        "variable": {"Name": "LineNote", "Type": "Character"},
        "data": [{"@level": "Parts", "data": {"@level": "Pieces",
                  "variable": {"Name": "Piece", "Type": "Numeric"}}}]}})");
    ASSERT_TRUE(providers.has_value()) << said(providers.error());
    const auto& orders = providers->front();
    ASSERT_EQ(orders->sublevels().size(), 1u);
    const auto& lines = orders->sublevels().front();
    EXPECT_EQ(lines->level(), "Lines");
    EXPECT_EQ(namesOf(lines->elements()), (std::vector<std::string>{"Total", "LineNote"}));
    // The parent is the level directly above, while the root is the data provider itself, however
    // deep the level: "Pieces" sits two levels below "Lines" and still answers with the provider.
    EXPECT_EQ(lines->parentLevel(), orders);
    const auto& pieces = lines->sublevels().front()->sublevels().front();
    EXPECT_EQ(pieces->level(), "Pieces");
    EXPECT_EQ(pieces->rootLevel(), orders);
    // A sub-level can be found by its level name like any other field of the provider.
    EXPECT_EQ(orders->entityDataFieldDescriptorForName("Lines"), lines);
    ASSERT_TRUE(variables);
    EXPECT_TRUE(variables->contains("LineNote"));
    EXPECT_TRUE(variables->contains("Piece"));
}

// Sub-level variables reach the panel's table too late for the item's own parameters, so "&Inner"
// is unknown here. The break-by is more generous and does see them. The path ends in parameter[0]
// although the parameter is a single object.
TEST_F(NQWorkWithDataReaderTest, AParameterDoesNotSeeTheVariablesOfItsOwnSublevels) {
    auto providers = read(R"({"@DataProvider": "Orders", "@isCollection": true,
        "parameters": {"parameter": {"@value": "&Inner"}},
        "data": {"@level": "Lines", "variable": {"Name": "Inner", "Type": "Numeric"}}})");
    ASSERT_FALSE(providers.has_value());
    EXPECT_EQ(said(providers.error()),
              "Variable '&Inner' doesn't have a definition at [0].parameters.parameter[0]");
}

TEST_F(NQWorkWithDataReaderTest, RefusesMalformedItems) {
    struct Case {
        std::string metadata;
        std::string said;
    };
    // Starts with the innermost level and wraps it once per allowed level. With a maximum of 32
    // this makes 33 nested levels, exactly one too many.
    std::string deep = R"({"@level": "L"})";
    for (std::size_t depth = 0; depth < Reader::maximumSublevelDepth; ++depth) {
        deep = R"({"@level": "L", "data": )" + deep + "}";
    }
    // Texts and paths are compared whole, so both the wording and the indexes are fixed. The item
    // with the unknown type has no provider name either, yet the variable is what gets reported,
    // so variables are read before the name is checked. In the second sub-level case the first
    // entry is good and the error points at data[1].
    const Case cases[] = {
        {R"([{"@DataProvider": "A"}, 4])", "Expected Data items metadata to be a JSON object. at [1]"},
        {R"({"@DataProvider": ""})", "DataProvider name in data section is mandatory at [0]"},
        {R"({"@DataProvider": "A", "attribute": [1]})",
         "Expected attribute's metadata to be a JSON object. at [0].attribute[0]"},
        {R"({"variable": [{"Name": "V", "Type": "None"}]})",
         "Unknown datatype reading variable information at [0].variable[0]"},
        {R"({"@DataProvider": "A", "@isCollection": true, "data": [{"@level": "L"}, {"attribute": []}]})",
         "Level name in data sublevel is mandatory at [0].data[1]"},
        {R"({"@DataProvider": "A", "@isCollection": true, "data": [{"@level": "L", "data": ["x"]}]})",
         "The operation couldn't be completed. (NQModelErrorDomain error 0.) at [0].data[0].data[0]"},
        {R"({"@DataProvider": "A", "@isCollection": true, "data": )" + deep + "}",
         "Data sublevels are nested deeper than 32 levels. at [0]" +
             [] {
                 // The 32 accepted levels each add ".data[0]". The refusal happens on the "data"
                 // key of the last one, before any of its items is looked at, so the path ends
                 // without an index.
                 std::string path;
                 for (std::size_t depth = 0; depth < Reader::maximumSublevelDepth; ++depth) {
                     path += ".data[0]";
                 }
                 return path + ".data";
             }()},
    };
    for (const Case& bad : cases) {
        // A new optional for each case keeps variables gathered by one bad item from helping the
        // next one.
        std::optional<Reader::VariablesByName> none;
        auto providers = Reader::workWithDataFromMetadata(context, json(bad.metadata), none);
        ASSERT_FALSE(providers.has_value()) << bad.metadata;
        EXPECT_EQ(said(providers.error()), bad.said) << bad.metadata;
    }
}

// One item declares two variables of its own and a third, "Line", in its sub-level. The order and
// the filter use "City" from the item, and the break-by uses "Line".
TEST_F(NQWorkWithDataReaderTest, ReadsOrdersFilterAndBreakByAgainstTheItemsDataElements) {
    auto providers = read(R"({"@DataProvider": "A",
        "variable": [{"Name": "Total", "Type": "Numeric"}, {"Name": "City", "Type": "Character"}],
        "orders": {"order": {"@name": "ByCity", "attribute": {"@attribute": "&City"}}},
        "filter": {"@Name": "F", "search": {"attribute": {"@attribute": "&City", "@description": "City"}}},
        "@isCollection": true, "data": {"@level": "Lines", "variable": {"Name": "Line", "Type": "Numeric"}},
        "breakBy": {"attribute": {"@attribute": "&Line"}}})");
    ASSERT_TRUE(providers.has_value()) << said(providers.error());
    const auto& data = *providers->front();
    ASSERT_NE(data.orders(), nullptr);
    ASSERT_EQ(data.orders()->orders().size(), 1u);
    ASSERT_NE(data.filter(), nullptr);
    EXPECT_NE(data.filter()->search(), nullptr);
    // Without attributes, the break-by also sees the variables of the item's own sub-levels.
    ASSERT_NE(data.breakBy(), nullptr);
    EXPECT_EQ(data.breakBy()->fields().size(), 1u);

    auto unknown = read(R"({"@DataProvider": "A", "orders": {"order": {"@name": "O", "attribute": {"@attribute": "&Nope"}}}})");
    ASSERT_FALSE(unknown.has_value());
    // The path may go on below "orders", so it is searched for inside the text. A break-by of the
    // wrong shape is reported at its own key, so there the text must end with the path.
    EXPECT_NE(said(unknown.error()).find(" at [0].orders"), std::string::npos) << said(unknown.error());
    for (const char* breakBy : {"[]", "\"City\"", "3"}) {
        auto refused = read(R"({"@DataProvider": "A", "breakBy": )" + std::string(breakBy) + "}");
        ASSERT_FALSE(refused.has_value()) << breakBy;
        EXPECT_TRUE(said(refused.error()).ends_with(" at [0].breakBy")) << said(refused.error());
    }
}

// The table starts with the variable "Total" alone. Provider "A" adds "CustomerId", and its
// sub-level replaces "Total" and adds "CustomerName", which "B" then replaces. That makes three
// names in the end, not five.
TEST_F(NQWorkWithDataReaderTest, CompletesTheDataElementsWithEveryNonVariable) {
    auto providers = read(R"([{"@DataProvider": "A", "attribute": )" + attribute("CustomerId") + R"(,
          "variable": {"Name": "Total", "Type": "Numeric"}, "@isCollection": true,
          "data": {"@level": "Lines", "attribute": [)" +
                          attribute("Total") + "," + attribute("CustomerName") + R"(]}},
        {"@DataProvider": "B", "attribute": )" +
                          attribute("CustomerName") + "}]");
    ASSERT_TRUE(providers.has_value()) << said(providers.error());
    // The panel's variables are first turned into a table of general data elements, since
    // attributes are about to be stored beside them.
    const NQDataElementsByName variablesOnly = NQWorkWithElementReaders::dataElementsByName(*variables);
    auto elements = Reader::addNonVariablesDataElementsRecursive(variablesOnly, *providers);
    ASSERT_TRUE(elements);
    EXPECT_EQ(elements->size(), 3u);
    // An attribute replaces a variable of its name; a later provider's attribute an earlier one's.
    EXPECT_EQ(elements->at("Total"), (*providers)[0]->sublevels().front()->elements()[0]);
    EXPECT_EQ(elements->at("CustomerName"), (*providers)[1]->elements()[0]);
    EXPECT_EQ(elements->at("CustomerId"), (*providers)[0]->elements()[0]);

    // With no table to start from and no attribute to add, the answer is no table at all, so
    // callers have to expect an unset optional as well as a filled one.
    std::optional<Reader::VariablesByName> none;
    auto withoutAttributes = Reader::workWithDataFromMetadata(
        context, json(R"({"@DataProvider": "V", "variable": {"Name": "X", "Type": "Numeric"}})"), none);
    ASSERT_TRUE(withoutAttributes.has_value());
    EXPECT_EQ(Reader::addNonVariablesDataElementsRecursive(std::nullopt, *withoutAttributes), std::nullopt);
}

// Inside one provider the rule is the opposite of the one between providers: the first element of
// a name wins. The five elements are CustomerId, CustomerName, CustomerId as key, and the
// variables CustomerName and Total.
TEST_F(NQWorkWithDataReaderTest, CompletesWithTheElementTheDataAnswersForEachName) {
    auto providers = read(R"({"@DataProvider": "A", "attribute": [)" + attribute("CustomerId") + "," +
                          attribute("CustomerName") + "," + attribute("CustomerId", true) + R"(],
          "variable": [{"Name": "CustomerName", "Type": "Numeric"}, {"Name": "Total", "Type": "Numeric"}]})");
    ASSERT_TRUE(providers.has_value()) << said(providers.error());
    const auto& data = *providers->front();
    ASSERT_EQ(data.elements().size(), 5u);
    auto elements = Reader::addNonVariablesDataElementsRecursive(std::nullopt, *providers);
    ASSERT_TRUE(elements);
    // Two names remain: the repeated "CustomerId" counts once, and "Total" is left out because it
    // is only a variable.
    EXPECT_EQ(elements->size(), 2u);
    // Of two elements of one name, the first, whatever follows it.
    EXPECT_EQ(elements->at("CustomerId"), data.elements()[0]);
    EXPECT_EQ(elements->at("CustomerName"), data.elements()[1]);
    // The provider's own table has to pick the same element for each name; otherwise a lookup
    // through the panel and one through the provider would disagree.
    for (const auto& [name, element] : *elements) {
        EXPECT_EQ(element, data.elementsByName().at(name)) << name;
    }
    EXPECT_FALSE(elements->contains("Total"));
}

} // namespace
