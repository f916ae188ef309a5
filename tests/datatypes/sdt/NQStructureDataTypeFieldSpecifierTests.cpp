// Field specifiers walked through structured data types: plain and nested
// names, the current element of a collection, indexers, items typed by
// another structured data type, and names that designate nothing; and a
// field narrowed by a specifier.

#include "datatypes/sdt/NQSDTTestSupport.h"

#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Geo has Items and no Type, which makes it a nested level, while Street and City are items. The
// tests below read back the lengths 60 and 40 and the 6 decimals of Lat.
constexpr std::string_view addressMetadata = R"({"Name": "Address", "Items": [
    {"Name": "Street", "Type": "VarChar", "Length": 60},
    {"Name": "City", "Type": "VarChar", "Length": 40},
    {"Name": "Geo", "Items": [
        {"Name": "Lat", "Type": "Numeric", "Length": 10, "Decimals": 6},
        {"Name": "Lng", "Type": "Numeric", "Length": 11, "Decimals": 7}]}]})";

// Address is typed by the other structured data type, and Missing names a type that is in no
// entry, on purpose. The collections Customers and Phones both give their element a name, so paths
// can go through one collection or two.
constexpr std::string_view customersMetadata = R"({"Name": "Customers", "IsCollection": true,
    "CollectionItemName": "Customer", "Items": [
    {"Name": "Id", "Type": "Numeric", "Length": 6},
    {"Name": "Name", "Type": "VarChar", "Length": 40},
    {"Name": "Address", "Type": "SDT", "TypeName": "Address"},
    {"Name": "Missing", "Type": "SDT", "TypeName": "Nowhere"},
    {"Name": "Phones", "IsCollection": true, "CollectionItemName": "Phone", "Items": [
        {"Name": "Number", "Type": "VarChar", "Length": 20},
        {"Name": "Kind", "Type": "Character", "Length": 1}]}]})";

struct SpecifierCase {
    std::string name;
    std::string sdt;
    std::string fieldSpecifier;
    std::optional<std::string> item; // the item's name, none when nothing is designated
};

// GoogleTest finds this function by the argument's type and uses it in its messages; without it a
// failing case would be printed as raw bytes.
void PrintTo(const SpecifierCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQFieldSpecifierTest : public testing::TestWithParam<SpecifierCase> {
protected:
    // Members are built in the order they are declared, so the logger exists before the model is
    // built and is destroyed after it.
    NQScopedRecordingLogger logger;
    std::shared_ptr<NQKBObjectsModel> model = nqtest::sdtKnowledgeBase({addressMetadata, customersMetadata});
};

TEST_P(NQFieldSpecifierTest, DesignatesTheItem) {
    auto info = model->sdtInfoForName(GetParam().sdt);
    ASSERT_NE(info, nullptr);
    auto item = info->itemInfoForFieldSpecifier(GetParam().fieldSpecifier);
    if (!GetParam().item) {
        // The description is evaluated just when the expectation fails, that is when there is an
        // item, so a null item is not dereferenced here.
        EXPECT_EQ(item, nullptr) << item->description();
        return;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), GetParam().item);
}

// A path must end on an item. "geo.lat" goes through the level Geo to Lat, while "geo" ends on the
// level and gives null, as does "(3)", which ends on an element. In "(2).phones(5).number" both
// indexes pass without any data to check them against, since the walk covers types and not values.
// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQFieldSpecifierTest,
    testing::Values(SpecifierCase{"Plain", "Address", "Street", "Street"},
                    SpecifierCase{"AnyLetterCase", "address", "sTrEeT", "Street"},
                    SpecifierCase{"Nested", "Address", "geo.lat", "Lat"},
                    SpecifierCase{"NestedAnyLetterCase", "Address", "GEO.Lng", "Lng"},
                    SpecifierCase{"ALevelIsNoItem", "Address", "geo", std::nullopt},
                    SpecifierCase{"UnknownItem", "Address", "zip", std::nullopt},
                    SpecifierCase{"UnknownNestedItem", "Address", "geo.altitude", std::nullopt},
                    SpecifierCase{"UnknownLevel", "Address", "location.lat", std::nullopt},
                    SpecifierCase{"AnItemOfAnotherTypeLeadsNowhere", "Address", "city.name", std::nullopt},
                    SpecifierCase{"Empty", "Address", "", std::nullopt},
                    SpecifierCase{"CollectionMember", "Customers", "name", "Name"},
                    SpecifierCase{"CurrentItem", "Customers", "currentitem.name", "Name"},
                    SpecifierCase{"CurrentItemAnyLetterCase", "Customers", "CurrentItem.Id", "Id"},
                    SpecifierCase{"LeadingIndexer", "Customers", "(3).name", "Name"},
                    SpecifierCase{"LeadingPlaceOfAnIndex", "Customers", "(0).id", "Id"},
                    SpecifierCase{"CollectionLevel", "Customers", "phones.number", "Number"},
                    SpecifierCase{"CurrentItemOfACollectionLevel", "Customers",
                                  "currentitem.phones.currentitem.kind", "Kind"},
                    SpecifierCase{"IndexersOnEveryCollection", "Customers", "(2).phones(5).number", "Number"},
                    SpecifierCase{"PlacesOfIndexesOnEveryCollection", "Customers", "(0).phones(0).kind",
                                  "Kind"},
                    SpecifierCase{"IntoAnotherType", "Customers", "address.city", "City"},
                    SpecifierCase{"IntoALevelOfAnotherType", "Customers", "(1).address.geo.lng", "Lng"},
                    SpecifierCase{"IntoATypeTheModelLacks", "Customers", "missing.name", std::nullopt},
                    SpecifierCase{"ALevelOfTheOtherTypeIsNoItem", "Customers", "address.geo", std::nullopt},
                    SpecifierCase{"IndexerAlone", "Customers", "(3)", std::nullopt},
                    SpecifierCase{"UnknownAfterCurrentItem", "Customers", "currentitem.email", std::nullopt}),
    [](const testing::TestParamInfo<SpecifierCase>& info) { return info.param.name; });

// This and the tests below share the fixture of the parameterized cases but have no parameter, so
// GetParam must not be called in them.
TEST_F(NQFieldSpecifierTest, ATypeTheModelLacksIsReportedAndReplacedByAnEmptyOne) {
    EXPECT_EQ(model->sdtInfoForName("Customers")->itemInfoForFieldSpecifier("missing.name"), nullptr);
    // The walk meets the item Missing, whose type Nowhere is not in the model. The gap is logged,
    // and the result is a plain null and not a failure.
    EXPECT_TRUE(logger->contains("SDT Definition for 'Nowhere' not found"));
}

TEST_F(NQFieldSpecifierTest, TheLevelsOfATypeWalkTheSameWay) {
    auto root = model->sdtInfoForName("Customers")->rootLevel();
    auto phones = root->levelForName("PHONES");
    ASSERT_NE(phones, nullptr);
    // The walk starts at the level it is asked on, so Phones needs no mention in the path. Both
    // ways of asking give the same item object.
    EXPECT_EQ(phones->itemInfoForFieldSpecifier("currentitem.Number"), phones->itemForName("number"));
    EXPECT_EQ(phones->itemInfoForFieldSpecifier("(4).kind")->name(), "Kind");
    // Id belongs to the customer, and a level does not look for items in the level above it.
    EXPECT_EQ(phones->itemForName("Id"), nullptr);
    // Street exists but is an item, and the lookup of levels does not return items.
    EXPECT_EQ(model->sdtInfoForName("Address")->rootLevel()->levelForName("street"), nullptr);
}

// A field narrowed by a specifier.
TEST_F(NQFieldSpecifierTest, AStructuredFieldIsNarrowedToTheItemsFieldInformation) {
    auto customers = model->sdtInfoForName("Customers");
    // Held as a general field info, the type the function takes and returns, so the pointers below
    // can be compared directly.
    std::shared_ptr<NQEntityDataFieldInfo> field = customers;
    auto city = NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(field, "address.city");
    ASSERT_NE(city, nullptr);
    // The result is the item of the Address type itself. Narrowing passes through the customer's
    // address item and ends at the shared definition, without making a copy.
    EXPECT_EQ(city, std::shared_ptr<NQEntityDataFieldInfo>(
                        model->sdtInfoForName("Address")->itemInfoForFieldSpecifier("city")));
    EXPECT_EQ(city->entityDataFieldInfoLength(), 40u);
    // When the path leads nowhere, the field comes back unchanged rather than null. A caller that
    // must know whether the path was found has to compare the result with the field it passed in.
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(field, "nothing.here"), field);
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(field, std::nullopt), field);
    // Null comes back when there is no field to begin with, whatever the specifier.
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(nullptr, "name"), nullptr);

    // An item typed by the structured data type narrows through it.
    std::shared_ptr<NQEntityDataFieldInfo> address = customers->itemInfoForFieldSpecifier("address");
    auto lat = NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(address, "geo.lat");
    ASSERT_NE(lat, nullptr);
    EXPECT_EQ(lat->entityDataFieldInfoDecimals(), 6u);
}

TEST_F(NQFieldSpecifierTest, ACollectionOfAnotherTypeGivesItsItemViewWhateverTheSpecifier) {
    auto numbers = NQAttributeInfo::fromMetadata(nqtest::json(
        R"({"Name": "Scores", "Type": "Numeric", "Length": 10, "Decimals": 2, "IsCollection": true})"));
    ASSERT_TRUE(numbers->isCollection());
    std::shared_ptr<NQEntityDataFieldInfo> field = numbers;
    // A collection of numbers has no named parts, so the specifier is not used to look anything
    // up: a word and an index both give the same item view.
    for (const char* specifier : {"anything", "(2)", ""}) {
        auto item = NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(field, specifier);
        EXPECT_EQ(item, numbers->collectionItemFieldInfo()) << specifier;
        // The view describes one element, so it must not call itself a collection.
        EXPECT_FALSE(item->entityDataFieldInfoIsCollection());
    }
    // With neither a collection nor a structured type there is nothing to narrow, and the field
    // itself is the answer.
    auto plain = NQAttributeInfo::fromMetadata(nqtest::json(R"({"Name": "Score", "Type": "Numeric"})"));
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(plain, "anything"),
              std::shared_ptr<NQEntityDataFieldInfo>(plain));
}

TEST_F(NQFieldSpecifierTest, AFieldDescriptorIsNarrowedThroughItsFieldInformation) {
    auto customers = model->sdtInfoForName("Customers");
    auto address = customers->itemInfoForFieldSpecifier("address");
    // The same item as a descriptor: the function takes the field information from it and then
    // narrows as above. "street" gives the 60 characters of Address.
    std::shared_ptr<NQEntityDataFieldDescriptor> descriptor = address;
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldDescriptor(descriptor, "street")
                  ->entityDataFieldInfoLength(),
              60u);
    // A null descriptor gives null, so the function can be called without a check beforehand.
    EXPECT_EQ(NQStructureDataTypeInfo::resolvedFieldInfoForFieldDescriptor(nullptr, "street"), nullptr);
}

} // namespace
