// Structured data types, their levels and items built from metadata, the
// item view of a collection type, and their archives.

#include "datatypes/sdt/NQSDTTestSupport.h"
#include "model/NQModelTestSupport.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Fixture for the tests that work on whole types. It holds no state, so each test builds its own
// types and the tests can run in any order. The two parameterised suites further down do not
// derive from it.
class NQStructureDataTypeInfoTest : public testing::Test {
protected:
    // The test framework calls this before every single test, so the initializer runs many times
    // in one process and has to bear repetition.
    void SetUp() override { NQObjectsModelInitialize(); }
};

// One dictionary feeds two objects: the type takes the name, the description and the collection
// flag, while the root level takes the same name and flag plus the element name and the JSON name.
TEST_F(NQStructureDataTypeInfoTest, OneDictionaryHoldsTheTypedInformationAndTheRootLevel) {
    // The keys "name" and "description" are in lower case here and capitalised in the other tests,
    // so both spellings have to be read. Length and Domain stand in the outer dictionary to show
    // that the type itself ignores them.
    auto info = nqtest::sdt(R"({"name": "Customers", "description": "All customers", "IsCollection": true,
        "CollectionItemName": "Customer", "JsonName": "customers", "Length": 9, "Domain": "Id",
        "Items": {"Name": "Id", "Type": "Numeric", "Length": 6}})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), "Customers");
    EXPECT_EQ(info->desc(), "All customers");
    EXPECT_EQ(info->dataType(), NQDataType::StructuredDataType);
    // Only the collection flag is read for data type 10: no length, no based-on reference.
    EXPECT_EQ(info->properties(), NQValue::dictionary({{"ic", NQValue::boolean(true)}}));
    EXPECT_EQ(info->basedOnType(), NQBasedOnType::None);
    EXPECT_TRUE(info->isCollection());
    EXPECT_EQ(info->entityDataSDTFieldInfoSDTTypeName(), "Customers");

    auto root = info->rootLevel();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Customers");
    // The root level reaches its type in two ways, as its parent object and through sdtInfo. It
    // has no parent level, because what lies above it is a type and not a level.
    EXPECT_EQ(root->parent(), std::shared_ptr<NQObject>(info));
    EXPECT_EQ(root->sdtInfo(), info);
    EXPECT_EQ(root->parentLevel(), nullptr);
    EXPECT_TRUE(root->isCollection());
    EXPECT_EQ(root->collectionItemName(), "Customer");
    EXPECT_EQ(root->jsonName(), "customers");
    ASSERT_EQ(root->itemsByName().size(), 1u); // a single object is a list of one
    // The item was declared as "Id" and is looked up as "ID", so the letter case of a name does
    // not matter. The 6 is the item's own length; the 9 of the outer dictionary must not show up
    // here.
    EXPECT_EQ(root->itemForName("ID")->entityDataFieldInfoLength(), 6u);
    EXPECT_EQ(info->entityDataSDTFieldInfoSDTLevelInfo(), root);
}

// A collection type can be seen as the whole list or as one of its elements. This test follows the
// second view for a named element, an unnamed element and a type that is no collection.
TEST_F(NQStructureDataTypeInfoTest, TheItemViewOfACollectionTypeIsTheElementType) {
    auto customers =
        nqtest::sdt(R"({"Name": "Customers", "IsCollection": true, "CollectionItemName": "Customer"})");
    ASSERT_TRUE(customers->respondsToEntityDataFieldInfoCollectionItemSDTFieldInfo());
    auto element = customers->entityDataFieldInfoCollectionItemSDTFieldInfo();
    ASSERT_NE(element, nullptr);
    // Both accessors give the same object here because the element has a name. They part for the
    // unnamed collection below, where the general one still answers and the structured one gives
    // null.
    EXPECT_EQ(element, customers->collectionItemFieldInfo());
    // The element's type name is the type's name, a dot and the element name: "Customers" and
    // "Customer" give "Customers.Customer".
    EXPECT_EQ(element->entityDataSDTFieldInfoSDTTypeName(), "Customers.Customer");
    // The element shares the root level of its collection instead of having one of its own. What
    // sets the two views apart is the collection flag, which is false for a single element.
    EXPECT_EQ(element->entityDataSDTFieldInfoSDTLevelInfo(), customers->rootLevel());
    EXPECT_FALSE(element->entityDataFieldInfoIsCollection());
    EXPECT_EQ(element->entityDataFieldInfoDataType(), NQDataType::StructuredDataType);

    // A collection without an element name has a plain item view, which is no structured field.
    auto unnamed = nqtest::sdt(R"({"Name": "Bag", "IsCollection": true})");
    EXPECT_TRUE(unnamed->isCollection());
    EXPECT_NE(unnamed->collectionItemFieldInfo(), nullptr);
    EXPECT_EQ(unnamed->entityDataFieldInfoCollectionItemSDTFieldInfo(), nullptr);
    EXPECT_EQ(unnamed->rootLevel()->collectionItemSDTFieldInfo(), nullptr);

    auto single = nqtest::sdt(R"({"Name": "Address"})");
    EXPECT_FALSE(single->isCollection());
    EXPECT_EQ(single->entityDataFieldInfoCollectionItemSDTFieldInfo(), nullptr);
}

// The collection flag decides whether an element name is kept. With the flag off the "X" is
// dropped without an error and the level is still built.
TEST_F(NQStructureDataTypeInfoTest, ACollectionItemNameCountsOnlyForACollection) {
    auto level = NQStructureDataTypeLevelInfo::fromMetadata(
        nqtest::json(R"({"IsCollection": false, "CollectionItemName": "X"})"), "Level");
    EXPECT_FALSE(level->isCollection());
    EXPECT_EQ(level->collectionItemName(), std::nullopt);
    // The flag is given as the text "true" and is read like the boolean. An empty element name
    // counts as none, so this level is a collection without element field information.
    auto empty = NQStructureDataTypeLevelInfo::fromMetadata(
        nqtest::json(R"({"IsCollection": "true", "CollectionItemName": ""})"), "Level");
    EXPECT_TRUE(empty->isCollection());
    EXPECT_EQ(empty->collectionItemName(), std::nullopt);
    EXPECT_EQ(empty->collectionItemSDTFieldInfo(), nullptr);
}

// One piece of metadata from which no type may come. The name becomes the suffix of the test's
// name, so it must be unique within the suite and consist of letters, digits and underscores.
struct BrokenCase {
    std::string name;
    std::string metadata;
};

// The test framework finds this overload by argument type and uses it when it reports a parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQStructureDataTypeBrokenTest : public testing::TestWithParam<BrokenCase> {};

// Failure is reported by a null pointer, so a caller has to check the result before using it; no
// partly built type comes back.
TEST_P(NQStructureDataTypeBrokenTest, BuildsNothing) {
    EXPECT_EQ(NQStructureDataTypeInfo::fromMetadata(nqtest::json(GetParam().metadata)), nullptr);
}

// The faults sit at different depths, and each must make the whole type fail. In BrokenDeeper the
// 7 is a member of C, which lies in B, which lies in A: C cannot be built, so neither can B, and
// the answer for A is null. A name of 7 is not turned into text either.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQStructureDataTypeBrokenTest,
    testing::Values(
        BrokenCase{"NoName", R"({"Items": []})"}, BrokenCase{"NameNoString", R"({"Name": 7})"},
        BrokenCase{"EmptyName", R"({"Name": ""})"},
        BrokenCase{"MemberNoDictionary", R"({"Name": "A", "Items": ["x"]})"},
        BrokenCase{"SubLevelWithoutName", R"({"Name": "A", "Items": [{"Items": []}]})"},
        BrokenCase{"SubLevelWithEmptyName", R"({"Name": "A", "Items": [{"Name": "", "Items": []}]})"},
        BrokenCase{"ItemOfUnknownType", R"({"Name": "A", "Items": [{"Name": "X", "Type": "Hologram"}]})"},
        BrokenCase{"ItemWithoutName", R"({"Name": "A", "Items": [{"Type": "Numeric"}]})"},
        BrokenCase{"BrokenDeeper",
                   R"({"Name": "A", "Items": [{"Name": "B", "Items": [{"Name": "C", "Items": [7]}]}]})"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// A member that has an "Items" key is a sub-level, even when the list is empty. Members without
// that key are items, and items are kept by name without regard to letter case.
TEST_F(NQStructureDataTypeInfoTest, AnEmptySubLevelIsALevelAndALaterMemberOfANameReplacesAnEarlierOne) {
    auto info = nqtest::sdt(R"({"Name": "Customer", "Items": [
        {"Name": "Address", "Items": []},
        {"Name": "Code", "Type": "Numeric", "Length": 4},
        {"Name": "CODE", "Type": "VarChar", "Length": 8}]})");
    auto address = info->rootLevel()->levelForName("ADDRESS");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->name(), "Address");
    EXPECT_TRUE(address->itemsByName().empty());
    // A sub-level has both links: the parent level directly above it and, through sdtInfo, the
    // type at the top of the tree.
    EXPECT_EQ(address->parentLevel(), info->rootLevel());
    EXPECT_EQ(address->sdtInfo(), info);
    // Three members leave one item: Address is counted among the levels, and "Code" and "CODE"
    // share one entry, in which the later length 8 has replaced the 4.
    EXPECT_EQ(info->rootLevel()->itemsByName().size(), 1u);
    EXPECT_EQ(info->rootLevel()->itemForName("code")->entityDataFieldInfoLength(), 8u);
    // Levels and items are looked up separately, so the name of a level finds nothing among the
    // items.
    EXPECT_EQ(info->rootLevel()->itemForName("address"), nullptr);
}

// The search takes an element name, comparison options and a flag for descending. The tree has a
// collection below a plain level (Phones in Contact) and a collection inside a collection (Tags in
// Phones), so that both sides of the descent rule are met.
TEST_F(NQStructureDataTypeInfoTest,
       CollectionItemNamesAreSearchedWithTheOptionsAndDescendOnlyIntoLevelsThatAreNoCollections) {
    auto info = nqtest::sdt(R"({"Name": "Person", "Items": [
        {"Name": "Contact", "Items": [
            {"Name": "Phones", "IsCollection": true, "CollectionItemName": "Phone", "Items": [
                {"Name": "Tags", "IsCollection": true, "CollectionItemName": "Tag", "Items": []}]}]},
        {"Name": "Customers", "IsCollection": true, "CollectionItemName": "Customer", "Items": []}]})");
    auto root = info->rootLevel();
    auto customers = root->levelForName("customers");
    EXPECT_EQ(root->levelWithCollectionItemName("Customer"), customers);
    // Without options the letter case must match, unlike in levelForName, which found "Customers"
    // by "customers" just above.
    EXPECT_EQ(root->levelWithCollectionItemName("customer"), nullptr);
    EXPECT_EQ(root->levelWithCollectionItemName("customer", NQStringCompareOptions::CaseInsensitive, false),
              customers);
    // Phones lies one level down in Contact, and by default the search stays with the direct
    // sub-levels. The same name is found below once the flag is true.
    EXPECT_EQ(root->levelWithCollectionItemName("Phone"), nullptr);
    auto phones = root->levelForName("contact")->levelForName("phones");
    EXPECT_EQ(root->levelWithCollectionItemName("Phone", NQStringCompareOptions::None, true), phones);
    // The search may pass through Contact, which is no collection, but stops at Phones, which is
    // one. Tags lies inside Phones, so it stays out of reach even with the flag set and letter
    // case ignored.
    EXPECT_EQ(root->levelWithCollectionItemName("Tag", NQStringCompareOptions::CaseInsensitive, true),
              nullptr);
    // The name joins the type name and the element names of the collections on the way down.
    // Contact is no collection and adds nothing, which gives Person, Phone and Tag.
    EXPECT_EQ(phones->levelForName("tags")->collectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(),
              "Person.Phone.Tag");
}

// Metadata for one item and the three JSON settings expected from it. An expected name of
// std::nullopt stands for a key that is absent, empty or spelled differently.
struct JsonSettingsCase {
    std::string name;
    std::string metadata;
    std::optional<std::string> jsonName;
    bool serializeWhenEmpty;
    bool serializeAsSequence;
};

void PrintTo(const JsonSettingsCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQStructureDataTypeItemJsonTest : public testing::TestWithParam<JsonSettingsCase> {};

// Each case is checked twice with the same expectations, on the item read from metadata and on its
// copy from an archive, so a setting that is read but not archived also fails.
TEST_P(NQStructureDataTypeItemJsonTest, ReadsTheSettings) {
    // This suite does not use the fixture above, so it has to call the initializer itself.
    NQObjectsModelInitialize();
    auto item = NQStructureDataTypeItemInfo::fromMetadata(nqtest::json(GetParam().metadata));
    ASSERT_NE(item, nullptr);
    auto decoded = nqtest::roundTrip<NQStructureDataTypeItemInfo>(item);
    for (const auto& candidate : {item, decoded}) {
        ASSERT_NE(candidate, nullptr);
        EXPECT_EQ(candidate->jsonName(), GetParam().jsonName);
        EXPECT_EQ(candidate->jsonSerializeWhenEmpty(), GetParam().serializeWhenEmpty);
        EXPECT_EQ(candidate->jsonCollectionSerializeAsSequence(), GetParam().serializeAsSequence);
    }
}

// Serializing when empty is on by default and stays on for "idJsonEmpty" and for a value that is
// no text, such as 0; the text "idJsonNull" turns it off. Serializing as a sequence is off by
// default and is turned on by "idXmlCollectionSequence", but not by "sequence". The key "jsonname"
// is not taken for "JsonName".
INSTANTIATE_TEST_SUITE_P(
    Cases, NQStructureDataTypeItemJsonTest,
    testing::Values(
        JsonSettingsCase{"None", R"({"Name": "A", "Type": "Numeric"})", std::nullopt, true, false},
        JsonSettingsCase{"All", R"({"Name": "A", "Type": "Numeric", "JsonName": "a",
            "JsonNullSerialization": "idJsonEmpty", "JsonCollectionSerialization": "idXmlCollectionSequence"})",
                         "a", true, true},
        JsonSettingsCase{"AnotherTextTurnsSerializingWhenEmptyOff",
                         R"({"Name": "A", "Type": "Numeric", "JsonNullSerialization": "idJsonNull"})",
                         std::nullopt, false, false},
        JsonSettingsCase{"ANumberLeavesItOn",
                         R"({"Name": "A", "Type": "Numeric", "JsonNullSerialization": 0})", std::nullopt,
                         true, false},
        JsonSettingsCase{"EmptyJsonName", R"({"Name": "A", "Type": "Numeric", "JsonName": ""})", std::nullopt,
                         true, false},
        JsonSettingsCase{
            "KeysMatchExactly",
            R"({"Name": "A", "Type": "Numeric", "jsonname": "a", "JsonCollectionSerialization": "sequence"})",
            std::nullopt, true, false}),
    [](const testing::TestParamInfo<JsonSettingsCase>& info) { return info.param.name; });

// An item plays two roles: it is a named field of its type and also the information that describes
// that field, so entityDataFieldInfo answers the item itself.
TEST_F(NQStructureDataTypeInfoTest, AnItemIsAFieldOfTheVariableKind) {
    auto item = NQStructureDataTypeItemInfo::fromMetadata(
        nqtest::json(R"({"Name": "Email", "Type": "VarChar", "Domain": "Mail"})"));
    EXPECT_EQ(item->entityDataFieldName(), "Email");
    EXPECT_EQ(item->entityDataFieldType(), NQEntityDataFieldType::Variable);
    EXPECT_EQ(item->entityDataFieldInfo(), std::shared_ptr<NQEntityDataFieldInfo>(item));
    EXPECT_EQ(item->basedOnName(), "Mail");
    auto mail = std::make_shared<NQDomainInfo>("Mail", NQDataType::VarChar, std::nullopt,
                                               NQValue::dictionary({{"l", NQValue::unsignedInteger(80)}}));
    auto model = nqtest::knowledgeBase(std::vector<std::shared_ptr<NQAttributeInfo>>(),
                                       std::vector<std::shared_ptr<NQDomainInfo>>{mail});
    // The item was built alone and belongs to no type, so the model in which to look for the
    // domain has to be handed in.
    item->ensureBasedOnInfoIsLoaded(model);
    EXPECT_EQ(item->entityDataFieldDomainInfo(), mail);
    // The metadata gave no length. Once the domain is loaded the item answers with the 80 of
    // "Mail".
    EXPECT_EQ(item->length(), 80u);
}

// In contrast to the test before, nobody loads the based-on object by hand: the item finds it
// through the model that its type was put into.
TEST_F(NQStructureDataTypeInfoTest, ItemsResolveTheirBasedOnObjectsInTheirTypesModel) {
    auto mail = std::make_shared<NQDomainInfo>("Mail", NQDataType::VarChar, std::nullopt,
                                               NQValue::dictionary({{"l", NQValue::unsignedInteger(80)}}));
    auto contact = nqtest::sdt(R"({"Name": "Contact", "Items": [{"Name": "Info", "Items": [
        {"Name": "Email", "Type": "VarChar", "Domain": "Mail"}]}]})");
    // Objects are grouped by their type identifier and then keyed by name. The keys are written in
    // lower case although the objects are called "Mail" and "Contact".
    NQKBObjectsModel::ObjectModelsById byId;
    byId[std::string(NQObjectTypeIdentifierDomain)].emplace("mail", mail);
    byId[std::string(NQObjectTypeIdentifierStructuredDataType)].emplace("contact", contact);
    auto model = NQKBObjectsModel::create(byId);
    // A field specifier is a dotted path from the root level: "info" selects the sub-level Info
    // and "email" its item, again without regard to letter case.
    auto email = contact->itemInfoForFieldSpecifier("info.email");
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(mail));
    EXPECT_EQ(email->entityDataFieldDomainInfo(), mail);
}

// ---- Archives ----

TEST_F(NQStructureDataTypeInfoTest, AnArchiveKeepsTheTreeItsParentsAndItsSettings) {
    // The settings differ from their defaults wherever possible, and there is a collection inside
    // a collection, so that a value or link lost in the archive shows up below.
    auto info = nqtest::sdt(R"({"Name": "Customers", "Description": "All", "IsCollection": true,
        "CollectionItemName": "Customer", "JsonName": "list", "Items": [
        {"Name": "Name", "Type": "VarChar", "Length": 40, "JsonName": "n", "JsonNullSerialization": "x"},
        {"Name": "Phones", "IsCollection": true, "CollectionItemName": "Phone", "JsonName": "phones", "Items": [
            {"Name": "Number", "Type": "VarChar", "Length": 20,
             "JsonCollectionSerialization": "idXmlCollectionSequence"}]}]})");
    auto decoded = nqtest::roundTrip<NQStructureDataTypeInfo>(info);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->description(), info->description());
    EXPECT_EQ(decoded->desc(), "All");
    EXPECT_TRUE(decoded->isCollection());
    auto root = decoded->rootLevel();
    // The links upwards must lead to the decoded type and not to the original one, hence the
    // comparison with decoded.
    EXPECT_EQ(root->sdtInfo(), decoded);
    EXPECT_EQ(root->collectionItemName(), "Customer");
    EXPECT_EQ(root->jsonName(), "list");
    // The type is a collection, so "currentitem" steps to one of its elements before "name"
    // selects the item.
    auto name = decoded->itemInfoForFieldSpecifier("currentitem.name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->jsonName(), "n");
    EXPECT_FALSE(name->jsonSerializeWhenEmpty());
    // The item's parent model object is the type, not the level that holds the item.
    EXPECT_EQ(name->parentModelObject(), std::shared_ptr<NQModelObject>(decoded));
    auto phones = root->levelForName("phones");
    EXPECT_EQ(phones->parentLevel(), root);
    EXPECT_EQ(phones->jsonName(), "phones");
    // The specifier may carry an index. A type describes all elements alike, so "phones(2).number"
    // leads to the item Number of the level Phones.
    EXPECT_TRUE(decoded->itemInfoForFieldSpecifier("phones(2).number")->jsonCollectionSerializeAsSequence());
    // The root is itself a collection here, so its element name "Customer" comes between the type
    // name and "Phone".
    EXPECT_EQ(phones->collectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(),
              "Customers.Customer.Phone");
    EXPECT_EQ(decoded->entityDataFieldInfoCollectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(),
              "Customers.Customer");
}

// The archives are written key by key under the type's class name, which allows content that the
// type's own encoder would not produce. A type needs its root level, so decoding gives null and
// not a type without levels.
TEST_F(NQStructureDataTypeInfoTest, AnArchiveWithoutTheRootLevelGivesNoType) {
    EXPECT_EQ(nqtest::decodeImpostor<NQStructureDataTypeInfo>("NQStructureDataTypeInfo",
                                                              [](NQKeyedArchiver& coder) {
                                                                  coder.encodeString("Customers", "name.nq");
                                                                  coder.encodeInteger(10, "type.nq");
                                                              }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQStructureDataTypeInfo>(
                  "NQStructureDataTypeInfo",
                  [](NQKeyedArchiver& coder) {
                      coder.encodeString("Customers", "name.nq");
                      coder.encodeInteger(10, "type.nq");
                      // The key is present this time, but the object under it is no level, which
                      // has to count as much as a missing one.
                      coder.encodeObject(std::make_shared<NQNamedElement>("x"), "rl.nq");
                  }),
              nullptr);
}

// A type whose root level the test writes by hand: its name, the type as
// parent unless told otherwise, and the fields given.
std::shared_ptr<NQStructureDataTypeInfo> typeWithLevel(nqtest::ArchiveImpostor::Encoder fields,
                                                       bool withParent = true) {
    // Type and level refer to each other, and the type's encoder is made before the level exists.
    // It therefore captures this shared cell, which is filled further down and read only when the
    // archive is written.
    auto level = std::make_shared<std::shared_ptr<NQObject>>();
    auto type =
        std::make_shared<nqtest::ArchiveImpostor>("NQStructureDataTypeInfo", [level](NQKeyedArchiver& coder) {
            coder.encodeString("T", "name.nq");
            coder.encodeInteger(10, "type.nq");
            coder.encodeObject(*level, "rl.nq");
        });
    // The type's encoder holds the cell and the cell holds the level. A strong pointer back to the
    // type would close the circle and none of the three would ever be freed.
    std::weak_ptr<nqtest::ArchiveImpostor> weakType = type;
    *level = std::make_shared<nqtest::ArchiveImpostor>(
        "NQStructureDataTypeLevelInfo", [weakType, withParent, fields](NQKeyedArchiver& coder) {
            coder.encodeString("T", "name.nq");
            if (withParent) {
                // The lock succeeds because the local variable type stays alive until the round
                // trip at the end of the function is over.
                coder.encodeConditionalObject(weakType.lock(), "sdtLevelParent.nq");
            }
            fields(coder);
        });
    return nqtest::roundTrip<NQStructureDataTypeInfo>(type);
}

TEST_F(NQStructureDataTypeInfoTest, ALevelArchiveIsChecked) {
    // The well-formed archive comes first. It proves that the helper writes something decodable,
    // so each null below is due to the one field that was changed.
    auto wellFormed = typeWithLevel([](NQKeyedArchiver& coder) {
        coder.encodeBool(true, "sdtLevelIsCol.nq");
        coder.encodeString("Item", "sdtColItemName.nq");
    });
    ASSERT_NE(wellFormed, nullptr);
    EXPECT_EQ(wellFormed->rootLevel()->collectionItemName(), "Item");
    EXPECT_EQ(wellFormed->rootLevel()->sdtInfo(), wellFormed);

    // Metadata with an element name but no collection loses the name and still gives a level. An
    // archive with the same contradiction is refused as a whole.
    EXPECT_EQ(typeWithLevel([](NQKeyedArchiver& coder) {
                  coder.encodeBool(false, "sdtLevelIsCol.nq");
                  coder.encodeString("Item", "sdtColItemName.nq");
              }),
              nullptr);
    EXPECT_EQ(typeWithLevel([](NQKeyedArchiver& coder) { coder.encodeInteger(3, "sdtJsonName.nq"); }),
              nullptr);
    // The sub-levels are a dictionary as expected, but the value in it is a string, so the entries
    // have to be checked as well as the container.
    EXPECT_EQ(
        typeWithLevel([](NQKeyedArchiver& coder) {
            coder.encodeValue(NQValue::dictionary({{"x", NQValue::string("not a level")}}), "sdtlevels.nq");
        }),
        nullptr);
    EXPECT_EQ(typeWithLevel([](NQKeyedArchiver& coder) { coder.encodeString("x", "sdtitems.nq"); }), nullptr);
    // Without its parent a level is no level.
    EXPECT_EQ(typeWithLevel([](NQKeyedArchiver&) {}, false), nullptr);
}

// A JSON name of the wrong kind spoils the whole item; it is not treated like an absent one.
TEST_F(NQStructureDataTypeInfoTest, AnItemArchiveWhoseJsonNameIsNoStringGivesNoItem) {
    EXPECT_EQ(nqtest::decodeImpostor<NQStructureDataTypeItemInfo>("NQStructureDataTypeItemInfo",
                                                                  [](NQKeyedArchiver& coder) {
                                                                      coder.encodeString("A", "name.nq");
                                                                      coder.encodeInteger(0, "type.nq");
                                                                      coder.encodeInteger(5, "jsn.nq");
                                                                  }),
              nullptr);
    // The same archive without the JSON name decodes, which shows that the 5 alone caused the null
    // above.
    auto item = nqtest::decodeImpostor<NQStructureDataTypeItemInfo>("NQStructureDataTypeItemInfo",
                                                                    [](NQKeyedArchiver& coder) {
                                                                        coder.encodeString("A", "name.nq");
                                                                        coder.encodeInteger(0, "type.nq");
                                                                    });
    ASSERT_NE(item, nullptr);
    // An archive without this setting reads as off, whereas metadata without it reads as on. An
    // item that serializes when empty must therefore have the setting written to its archive.
    EXPECT_FALSE(item->jsonSerializeWhenEmpty());
    EXPECT_EQ(item->jsonName(), std::nullopt);
}

} // namespace
