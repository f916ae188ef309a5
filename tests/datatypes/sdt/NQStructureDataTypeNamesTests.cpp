// Structured data types by type name (the element types of collections
// included), field specifiers given their collection indexes, and what is
// done for a type name that the model lacks, in the prototyping host and
// elsewhere.

#include "datatypes/sdt/NQSDTTestSupport.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"
#include "NQObjectsModel/model/NQModel.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Type names that hold dots, collections at the root and below, and a
// collection reached through a level that is none.
std::shared_ptr<NQKBObjectsModel> typeNamesModel() {
    // The first two types overlap on purpose. "A.B" is the name of a type and also what the
    // element B of the collection in A would be called, so a lookup has to choose where the type
    // name ends and the element names begin.
    return nqtest::sdtKnowledgeBase({
        R"({"Name": "A", "Items": [{"Name": "B", "IsCollection": true, "CollectionItemName": "B", "Items": [
               {"Name": "Ys", "IsCollection": true, "CollectionItemName": "Y", "Items": []}]}]})",
        R"({"Name": "A.B", "Items": [{"Name": "Xs", "IsCollection": true, "CollectionItemName": "X", "Items": []}]})",
        R"({"Name": "Customers", "IsCollection": true, "CollectionItemName": "Customer", "Items": [
               {"Name": "Name", "Type": "VarChar"},
               {"Name": "Phones", "IsCollection": true, "CollectionItemName": "Phone", "Items": []}]})",
        R"({"Name": "Order", "Items": [
               {"Name": "Lines", "IsCollection": true, "CollectionItemName": "Line", "Items": [
                   {"Name": "Tags", "IsCollection": true, "CollectionItemName": "Tag", "Items": []}]},
               {"Name": "Contact", "Items": [
                   {"Name": "Emails", "IsCollection": true, "CollectionItemName": "Email", "Items": []}]}]})",
    });
}

// A type name to look up and the expected answer. Both optionals are empty when nothing may be
// found; otherwise the owner can be shorter than the type name, as with "A.B.Y", whose level
// belongs to "A".
struct TypeNameCase {
    std::string name;
    std::string typeName;
    std::optional<std::string> found; // the type name of the answer
    std::optional<std::string> owner; // the structured data type whose level it describes
};

void PrintTo(const TypeNameCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQSDTTypeNameTest : public testing::TestWithParam<TypeNameCase> {};

// The model is passed in explicitly, so these cases do not depend on a current model.
TEST_P(NQSDTTypeNameTest, FindsTheFieldInformation) {
    auto model = typeNamesModel();
    auto found = NQStructureDataTypeInfo::sdtFieldInfoForName(GetParam().typeName, model);
    // When nothing is expected the test ends here, since there is no level whose owner could be
    // checked.
    if (!GetParam().found) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    // The answer carries the spelling of the metadata, not that of the request:
    // "CUSTOMERS.customer" gives "Customers.Customer".
    EXPECT_EQ(found->entityDataSDTFieldInfoSDTTypeName(), GetParam().found);
    EXPECT_EQ(found->entityDataFieldInfoDataType(), NQDataType::StructuredDataType);
    auto level = found->entityDataSDTFieldInfoSDTLevelInfo();
    ASSERT_NE(level, nullptr);
    // The type name alone would not tell which reading of an ambiguous name was chosen; the type
    // that owns the level does.
    EXPECT_EQ(level->sdtInfo()->name(), GetParam().owner);
}

// The longest type name is tried first. "A.B.X" is read as type "A.B" with element X. "A.B.Y"
// fails that way, since "A.B" has no Y, and is then read as type "A" with elements B and Y. A
// plain level may be left out, so "Order.Email" is found through Contact, but a collection must be
// named by its element: "Order.Tag" finds nothing and "Order.Line.Tag" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQSDTTypeNameTest,
    testing::Values(TypeNameCase{"Empty", "", std::nullopt, std::nullopt},
                    TypeNameCase{"AType", "customers", "Customers", "Customers"},
                    TypeNameCase{"ATypeWhoseNameHasADot", "A.B", "A.B", "A.B"},
                    TypeNameCase{"TheLongestTypeNameFirst", "A.B.X", "A.B.X", "A.B"},
                    TypeNameCase{"AShorterOneWhenTheLongestDoesNotResolve", "A.B.Y", "A.B.Y", "A"},
                    TypeNameCase{"TheElementOfACollection", "Customers.Customer", "Customers.Customer",
                                 "Customers"},
                    TypeNameCase{"AnyLetterCase", "CUSTOMERS.customer", "Customers.Customer", "Customers"},
                    TypeNameCase{"AnotherElementName", "Customers.Client", std::nullopt, std::nullopt},
                    TypeNameCase{"ACollectionInsideACollection", "Customers.Customer.Phone",
                                 "Customers.Customer.Phone", "Customers"},
                    TypeNameCase{"TheInnerCollectionWithoutTheOuterElement", "Customers.Phone", std::nullopt,
                                 std::nullopt},
                    TypeNameCase{"ACollectionLevelOfAType", "order.line", "Order.Line", "Order"},
                    TypeNameCase{"ThroughALevelThatIsNoCollection", "Order.Email", "Order.Email", "Order"},
                    TypeNameCase{"NotThroughACollection", "Order.Tag", std::nullopt, std::nullopt},
                    TypeNameCase{"InsideTheCollectionsElement", "Order.Line.Tag", "Order.Line.Tag", "Order"},
                    TypeNameCase{"AnUnknownType", "Invoice.Line", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<TypeNameCase>& info) { return info.param.name; });

// Building an element's type name and looking that name up are inverse to each other, and the
// lookup must return the very same object, not an equal one.
TEST(NQSDTTypeNames, ALevelsElementTypeNameFindsThatVeryFieldInformation) {
    auto model = typeNamesModel();
    auto order = model->sdtInfoForName("Order");
    // The three levels stand for the three positions of a collection: directly below the root,
    // inside another collection, and below a level that is no collection.
    for (auto level : {order->rootLevel()->levelForName("lines"),
                       order->rootLevel()->levelForName("lines")->levelForName("tags"),
                       order->rootLevel()->levelForName("contact")->levelForName("emails")}) {
        auto element = level->collectionItemSDTFieldInfo();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->entityDataSDTFieldInfoSDTLevelInfo(), level);
        EXPECT_FALSE(element->entityDataFieldInfoIsCollection());
        EXPECT_EQ(NQStructureDataTypeInfo::sdtFieldInfoForName(*element->entityDataSDTFieldInfoSDTTypeName(),
                                                               model),
                  element);
    }
    // Neither the root of Order nor Contact is a collection, so they have no element to describe.
    EXPECT_EQ(order->rootLevel()->collectionItemSDTFieldInfo(), nullptr);
    EXPECT_EQ(order->rootLevel()->levelForName("contact")->collectionItemSDTFieldInfo(), nullptr);
}

// Leaving out the model argument means asking the current model. With no current model, and with
// an empty one passed in, the answer is null.
TEST(NQSDTTypeNames, WithoutAModelNothingIsFoundAndTheCurrentModelIsAsked) {
    NQScopedCurrentModel current;
    EXPECT_EQ(NQStructureDataTypeInfo::sdtFieldInfoForName("Customers"), nullptr);
    EXPECT_EQ(NQStructureDataTypeInfo::sdtFieldInfoForName("Customers", NQKBObjectsModel::create()), nullptr);
    auto model = typeNamesModel();
    // From here on the calls without a model have one to ask, so the name that failed above is
    // found.
    NQModel::setCurrentModel(NQModel::create(model));
    // For a plain type name the answer is the type object itself, seen as a structured field; no
    // wrapper is made around it.
    EXPECT_EQ(NQStructureDataTypeInfo::sdtFieldInfoForName("customers"),
              std::shared_ptr<NQEntityDataSDTFieldInfo>(model->sdtInfoForName("Customers")));
    EXPECT_NE(NQStructureDataTypeInfo::sdtFieldInfoForName("Order.Line"), nullptr);
}

// ---- Indexes ----

struct IndexerCase {
    std::string name;
    // An absent list and an empty one are separate cases. In the second half of the test the first
    // stays a default value and the second becomes an empty array.
    std::optional<std::vector<uint64_t>> indexes;
    std::string fieldSpecifier;
    std::string result;
};

void PrintTo(const IndexerCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQSDTIndexerTest : public testing::TestWithParam<IndexerCase> {};

// There are two overloads, one for a vector of integers and one for a value that holds an array,
// and both must give the same text.
TEST_P(NQSDTIndexerTest, FillsThePlacesOfIndexes) {
    EXPECT_EQ(
        NQStructureDataTypeInfo::fieldSpecifierForIndexer(GetParam().indexes, GetParam().fieldSpecifier),
        GetParam().result);
    // The same with the indexes as numbers.
    NQValue numbers;
    // Without a list the value is left as it was default-constructed, so the overload also meets
    // an argument that is no array.
    if (GetParam().indexes) {
        NQValueArrayBuilder items;
        for (uint64_t index : *GetParam().indexes) {
            items.push(NQValue::unsignedInteger(index));
        }
        numbers = items.build();
    }
    EXPECT_EQ(NQStructureDataTypeInfo::fieldSpecifierForIndexer(numbers, GetParam().fieldSpecifier),
              GetParam().result);
}

// A place is the text "(0)", and places are filled from left to right. With too few indexes the
// later places keep their 0: {7} gives "(7).phones(0).number". With too many the leading ones are
// skipped: {9, 2, 5} for two places uses 2 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQSDTIndexerTest,
    testing::Values(IndexerCase{"OnePlace", std::vector<uint64_t>{3}, "(0).name", "(3).name"},
                    IndexerCase{"TwoPlaces", std::vector<uint64_t>{2, 5}, "(0).phones(0).number",
                                "(2).phones(5).number"},
                    IndexerCase{"TooFewIndexes", std::vector<uint64_t>{7}, "(0).phones(0).number",
                                "(7).phones(0).number"},
                    IndexerCase{"TheLastIndexesAreUsed", std::vector<uint64_t>{9, 2, 5},
                                "(0).phones(0).number", "(2).phones(5).number"},
                    IndexerCase{"NoPlace", std::vector<uint64_t>{1}, "name", "name"},
                    IndexerCase{"NoIndexes", std::vector<uint64_t>{}, "(0).name", "(0).name"},
                    IndexerCase{"NoList", std::nullopt, "(0).name", "(0).name"},
                    IndexerCase{"NoSpecifier", std::vector<uint64_t>{4}, "", ""},
                    IndexerCase{"APlaceAtTheEnd", std::vector<uint64_t>{12}, "tags(0)", "tags(12)"}),
    [](const testing::TestParamInfo<IndexerCase>& info) { return info.param.name; });

// An absent specifier gives no result, while the empty one in the cases above gives an empty text.
TEST(NQSDTIndexer, NoSpecifierGivesNoneAndNumbersAreReadAsUnsignedIntegers) {
    EXPECT_EQ(NQStructureDataTypeInfo::fieldSpecifierForIndexer(nqtest::json("[1]"), std::nullopt),
              std::nullopt);
    // The elements need not be unsigned integers already: the text "4" gives 4, 2.0 gives 2
    // without a decimal part, and -1 gives 0, which looks the same as a place that was not filled.
    EXPECT_EQ(NQStructureDataTypeInfo::fieldSpecifierForIndexer(nqtest::json(R"(["4", 2.0, -1])"),
                                                                std::string("(0)(0)(0).x")),
              "(4)(2)(0).x");
}

// ---- Types the model lacks ----

class NQSDTNotFoundTest : public testing::Test {
protected:
    // An item of data type 10 whose type the model lacks.
    static std::shared_ptr<NQEntityDataFieldInfo> itemOfMissingType() {
        // The item names its type "Client" but belongs to no type itself, and the fixture's tests
        // that use it set no current model, so the lookup has to fail.
        return NQStructureDataTypeItemInfo::fromMetadata(
            nqtest::json(R"({"Name": "Customer", "Type": "SDT", "TypeName": "Client"})"));
    }

    NQScopedRecordingLogger logger;
    // This must be declared before alertService. Members are initialized in the order of their
    // declaration, and the service is constructed from this pointer.
    std::shared_ptr<nqtest::RecordingAlerts> alerts = std::make_shared<nqtest::RecordingAlerts>();
    NQScopedAlertMessageService alertService{alerts};
    // The framework makes a new fixture for each test, so the scoped objects here live for one
    // test only. The tests below change the utilities switches and the current model, which are
    // shared by the whole process.
    NQScopedUtilitiesSwitches switches;
    NQScopedCurrentModel currentModel;
};

// A field of data type 10 gets an answer even when its type is missing, so callers receive a
// usable object: it bears the missing name and has a root level without items or sub-levels.
TEST_F(NQSDTNotFoundTest, AFieldOfAMissingTypeGetsAnEmptyPlaceholderAfterTheMessageIsLogged) {
    auto placeholder = NQStructureDataTypeInfo::sdtFieldInfoFromFieldInfo(itemOfMissingType());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->entityDataSDTFieldInfoSDTTypeName(), "Client");
    EXPECT_FALSE(placeholder->entityDataFieldInfoIsCollection());
    auto level = placeholder->entityDataSDTFieldInfoSDTLevelInfo();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->itemsByName().empty());
    EXPECT_TRUE(level->levelsByName().empty());
    // The size is asserted and not just expected, because the next lines read the first element.
    ASSERT_EQ(logger->lines().size(), 1u);
    EXPECT_EQ(logger->lines()[0].message, "SDT Definition for 'Client' not found");
    EXPECT_EQ(logger->lines()[0].type, 0);
    EXPECT_EQ(logger->lines()[0].level, 3);
    // Outside the prototyping host the message goes to the log alone.
    EXPECT_TRUE(alerts->alerts().empty());
}

// Both switches are needed for the alert. The first call runs with only the host switch on and
// shows nothing; the second runs with both on.
TEST_F(NQSDTNotFoundTest, InThePrototypingHostTheMessageIsAlsoShownWhenDeveloperInformationIs) {
    NQUtilities::setIsZMW(true);
    NQStructureDataTypeInfo::sdtFieldInfoFromFieldInfo(itemOfMissingType());
    EXPECT_TRUE(alerts->alerts().empty());

    NQUtilities::setShowDeveloperInfo(true);
    auto placeholder = NQStructureDataTypeInfo::sdtFieldInfoFromFieldInfo(itemOfMissingType());
    EXPECT_EQ(placeholder->entityDataSDTFieldInfoSDTTypeName(), "Client");
    ASSERT_EQ(alerts->alerts().size(), 1u);
    EXPECT_EQ(alerts->alerts()[0].title, std::nullopt);
    EXPECT_EQ(alerts->alerts()[0].message, "SDT Definition for 'Client' not found");
    // Two lookups wrote two lines although only one raised an alert. Logging does not depend on
    // the switches, and a repeated message for the same name is not held back.
    EXPECT_EQ(logger->lines().size(), 2u);
}

// A missing and an empty name both lead to a placeholder named with a single space. Metadata with
// an empty name builds no type at all.
TEST_F(NQSDTNotFoundTest, AMissingNameIsWrittenNilAndThePlaceholderIsNamedWithASpace) {
    NQStructureDataTypeInfo::handleSDTDefinitionNotFoundForBasedOnName(std::nullopt);
    EXPECT_TRUE(logger->contains("SDT Definition for 'nil' not found"));
    EXPECT_EQ(
        NQStructureDataTypeInfo::newStructureDataTypeInfoForZMWDefinitionNotFoundWithBasedOnName(std::nullopt)
            ->name(),
        " ");
    EXPECT_EQ(
        NQStructureDataTypeInfo::newStructureDataTypeInfoForZMWDefinitionNotFoundWithBasedOnName("")->name(),
        " ");
}

// A field that is not structured is an ordinary case and not a failed lookup: the answers are null
// and std::nullopt, and nothing is logged.
TEST_F(NQSDTNotFoundTest, OnlyFieldsOfDataType10AreStructuredData) {
    auto date =
        NQStructureDataTypeItemInfo::fromMetadata(nqtest::json(R"({"Name": "When", "Type": "DateTime"})"));
    EXPECT_EQ(NQStructureDataTypeInfo::sdtFieldInfoFromFieldInfo(date), nullptr);
    EXPECT_EQ(NQStructureDataTypeInfo::sdtDataBasedOnNameFromFieldInfo(date), std::nullopt);
    EXPECT_TRUE(logger->lines().empty());
}

TEST_F(NQSDTNotFoundTest, TheBasedOnNameOfStructuredData) {
    // The name is answered without looking for the type. "Client" is missing from the model, yet
    // the log stays empty.
    EXPECT_EQ(NQStructureDataTypeInfo::sdtDataBasedOnNameFromFieldInfo(itemOfMissingType()), "Client");
    auto customers = nqtest::sdt(R"({"Name": "Customers", "Items": []})");
    // A structured data type is not based on anything, so its own type name is the answer.
    EXPECT_EQ(NQStructureDataTypeInfo::sdtDataBasedOnNameFromFieldInfo(customers), "Customers");
    EXPECT_TRUE(logger->lines().empty());

    // Structured data without a based-on name that is no structured field itself.
    auto unnamed =
        NQStructureDataTypeItemInfo::fromMetadata(nqtest::json(R"({"Name": "Anything", "Type": "SDT"})"));
    // The answer is an empty text and not std::nullopt, which is what a field of another data type
    // gives. Callers can tell the two apart, and this one is also logged.
    EXPECT_EQ(NQStructureDataTypeInfo::sdtDataBasedOnNameFromFieldInfo(unnamed), "");
    EXPECT_TRUE(logger->contains("SDT Definition for 'nil' not found"));
}

// The counterpart to the missing type: the based-on name is the name of a collection's element,
// not of a whole type, and resolves like any other type name.
TEST_F(NQSDTNotFoundTest, AFieldBasedOnAKnownTypeFindsItInItsOwnModel) {
    auto model = typeNamesModel();
    // The item is built alone from metadata, so the model has to be made current for the lookup to
    // succeed. Without it the result would be a placeholder and a line in the log.
    NQModel::setCurrentModel(NQModel::create(model));
    auto item = NQStructureDataTypeItemInfo::fromMetadata(
        nqtest::json(R"({"Name": "Buyer", "Type": "SDT", "TypeName": "Customers.Customer"})"));
    auto element = NQStructureDataTypeInfo::sdtFieldInfoFromFieldInfo(item);
    // Comparing with a direct lookup shows that the element in the model itself is returned; the
    // empty log confirms that no placeholder was made.
    EXPECT_EQ(element, NQStructureDataTypeInfo::sdtFieldInfoForName("Customers.Customer", model));
    EXPECT_TRUE(logger->lines().empty());
}

} // namespace
