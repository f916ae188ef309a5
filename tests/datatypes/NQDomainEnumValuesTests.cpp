/*
 * Tests how the enumerated values of a domain are read, searched, edited and archived. A JSON list
 * is read together with a data type that decides how its values are converted; the result is then
 * asked for descriptions and positions, changed through a mutable copy, or sent through an
 * archive. Where translation or lookup by name depends on the current model, the test installs one
 * for the rest of its scope.
 */
#include "NQFoundation/calendar/NQCalendar.h"
#include "NQObjectsModel/datatypes/NQDomainEnumValues.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/datatypes/NQMutableDomainEnumValues.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::json;
using Modification = NQMutableDomainEnumValues::Modification;
using ModificationType = NQMutableDomainEnumValues::ModificationType;

std::shared_ptr<NQDomainEnumValues> enumValues(std::string_view metadata, NQDataType dataType) {
    return NQDomainEnumValues::domainEnumValuesWithMetadata(json(metadata), dataType);
}

NQValue utcDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    NQDateComponents components;
    components.year = year;
    components.month = month;
    components.day = day;
    components.hour = hour;
    components.minute = minute;
    components.second = second;
    // The calendar's answer is dereferenced, so the arguments must form a date that exists.
    return NQValue::date(*NQCalendar::nqCalendar().dateFromComponents(components));
}

TEST(NQDomainEnumValues, ConvertsEachValueByTheDomainsDataType) {
    // The value column is raw JSON, placed as it stands in the metadata: 3 is a number, while "42"
    // with its quotes is a string. Both become integers for Numeric, and in the other direction
    // the number 7 becomes the string "7" for Character.
    const struct {
        NQDataType dataType;
        const char* value;
        NQValue expected;
    } cases[] = {
        {NQDataType::Numeric, "3", NQValue::integer(3)},
        {NQDataType::Numeric, R"("42")", NQValue::integer(42)},
        {NQDataType::Date, R"("2024-02-29")", utcDate(2024, 2, 29)},
        {NQDataType::DateTime, R"("2024-02-29T13:45:30")", utcDate(2024, 2, 29, 13, 45, 30)},
        {NQDataType::Boolean, "true", NQValue::boolean(true)},
        {NQDataType::Boolean, R"("no")", NQValue::boolean(false)},
        {NQDataType::Character, "7", NQValue::string("7")},
        {NQDataType::VarChar, R"("A")", NQValue::string("A")},
    };
    for (const auto& testCase : cases) {
        auto values = enumValues(std::string(R"([{"Description": "D", "Value": )") + testCase.value + "}]",
                                 testCase.dataType);
        ASSERT_NE(values, nullptr) << testCase.value;
        EXPECT_EQ(values->allEnumValues().front()->value(), testCase.expected) << testCase.value;
    }
}

TEST(NQDomainEnumValues, OneUnreadableValueFailsTheWholeList) {
    // The first date is readable, but the second is not in year-month-day form, so the good entry
    // is lost with it and the result is null.
    EXPECT_EQ(
        enumValues(
            R"([{"Description": "A", "Value": "2024-01-01"}, {"Description": "B", "Value": "01/02/2024"}])",
            NQDataType::Date),
        nullptr);
    EXPECT_EQ(enumValues(R"([{"Description": "A", "Value": "2024-13-01"}])", NQDataType::Date), nullptr);
    // A fraction is refused for Numeric, not rounded to a whole number.
    EXPECT_EQ(enumValues(R"([{"Description": "A", "Value": 1.5}])", NQDataType::Numeric), nullptr);
    EXPECT_EQ(enumValues(R"([{"Description": "A"}])", NQDataType::Numeric), nullptr);
    EXPECT_EQ(enumValues(R"([{"Value": 1}])", NQDataType::Numeric), nullptr);
    // An empty list also reads as null, so a list that comes from metadata holds at least one
    // value.
    EXPECT_EQ(enumValues(R"([])", NQDataType::Numeric), nullptr);
    EXPECT_EQ(NQDomainEnumValues::domainEnumValuesWithMetadata(NQValue(), NQDataType::Numeric), nullptr);
    // A missing value is an error for Numeric above but allowed for Character, where it stays
    // absent and can be searched for as such.
    auto absentValue = enumValues(R"([{"Description": "None"}])", NQDataType::Character);
    ASSERT_NE(absentValue, nullptr);
    EXPECT_TRUE(absentValue->allEnumValues().front()->value().isAbsent());
    EXPECT_EQ(absentValue->indexOfEnumValue(NQValue()), 0u);
}

TEST(NQDomainEnumValue, ExplainsWhyAValueCannotBeRead) {
    auto missing = NQDomainEnumValue::fromMetadata(json(R"({"Value": 1})"), NQDataType::Numeric);
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().isModelError());
    // Just the fixed start of the text is compared; what follows the colon is left open.
    EXPECT_TRUE(missing.error().developerDescription()->starts_with("Enum value description not found in: "));
    auto invalid =
        NQDomainEnumValue::fromMetadata(json(R"({"Description": "A", "Value": "x"})"), NQDataType::Date);
    ASSERT_FALSE(invalid.has_value());
    EXPECT_TRUE(
        invalid.error().developerDescription()->starts_with("Invalid enum value for data type Date: "))
        << *invalid.error().developerDescription();
}

TEST(NQDomainEnumValues, FindsValuesDescriptionsAndPositions) {
    // "Open" appears twice, so that the search by description has to choose: it must give the
    // first position, 0, and not 2.
    auto values = enumValues(R"([{"Description": "Open", "Value": 1}, {"Description": "Closed", "Value": 2},
        {"Description": "Open", "Value": 3}])",
                             NQDataType::Numeric);
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->count(), 3u);
    EXPECT_EQ(values->descriptionForEnumValue(NQValue::integer(2)), "Closed");
    // Numbers match across kinds, so 2.0 finds the integer 2, but the string "3" below does not
    // find the integer 3.
    EXPECT_EQ(values->descriptionForEnumValue(NQValue::real(2.0)), "Closed");
    EXPECT_EQ(values->descriptionForEnumValue(NQValue::integer(9)), std::nullopt);
    EXPECT_EQ(values->indexOfEnumValue(NQValue::integer(3)), 2u);
    EXPECT_EQ(values->indexOfEnumValue(NQValue::string("3")), NQNotFound);
    EXPECT_EQ(values->indexOfEnumDescription("Open"), 0u);
    EXPECT_EQ(values->indexOfEnumDescription("open"), NQNotFound);

    const struct {
        NQValue position;
        // The values in the list equal their positions counted from 1, which leaves 0 free to mean
        // that no element is expected.
        int64_t expectedValue; // 0: no element
    } nqIndexCases[] = {
        {NQValue::integer(1), 1},  {NQValue::string("2"), 2},
        {NQValue::real(3.0), 3},   {NQValue::integer(0), 0},
        {NQValue::integer(-1), 0}, {NQValue::integer(4), 0},
        {NQValue::string("x"), 0}, {NQValue(), 0},
    };
    // A position may come as an integer, a numeric string or a whole real. Those outside 1 to 3,
    // text that is no number and an absent position give null.
    for (const auto& testCase : nqIndexCases) {
        auto element = values->domainEnumValueAtNQIndex(testCase.position);
        if (testCase.expectedValue == 0) {
            EXPECT_EQ(element, nullptr) << testCase.position.description();
        } else {
            ASSERT_NE(element, nullptr) << testCase.position.description();
            EXPECT_EQ(element->value(), NQValue::integer(testCase.expectedValue));
        }
    }
    // This accessor counts from 0, so -1 and 3 lie just outside the valid range of 0 to 2.
    EXPECT_EQ(values->domainEnumValueAtIndex(0)->value(), NQValue::integer(1));
    EXPECT_EQ(values->domainEnumValueAtIndex(-1), nullptr);
    EXPECT_EQ(values->domainEnumValueAtIndex(3), nullptr);
}

// Stored booleans compare equal to 1 and 0, yet the string "true" finds nothing: text is converted
// when metadata is read, not when a value is searched for.
TEST(NQDomainEnumValues, ABooleanValueMatchesAsANumber) {
    auto values =
        enumValues(R"([{"Description": "No", "Value": false}, {"Description": "Yes", "Value": true}])",
                   NQDataType::Boolean);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->indexOfEnumValue(NQValue::boolean(true)), 1u);
    EXPECT_EQ(values->indexOfEnumValue(NQValue::integer(1)), 1u);
    EXPECT_EQ(values->indexOfEnumValue(NQValue::integer(0)), 0u);
    EXPECT_EQ(values->indexOfEnumValue(NQValue::string("true")), NQNotFound);
}

TEST(NQMutableDomainEnumValues, ReportsWhatEachChangeDid) {
    auto values = enumValues(R"([{"Description": "One", "Value": 1}, {"Description": "Two", "Value": 2}])",
                             NQDataType::Numeric)
                      ->mutableCopy();
    auto check = [](const Modification& modification, ModificationType type, std::size_t index) {
        EXPECT_EQ(modification.type, type);
        EXPECT_EQ(modification.index, index);
    };
    // The third argument is the wanted position, counted from 1. Value 2 is already in the list at
    // index 1, so its description is replaced there and position 1 is ignored.
    Modification replaced = values->addValue(NQValue::integer(2), "Deux", NQValue::integer(1));
    check(replaced, ModificationType::Replaced, 1);
    EXPECT_EQ(replaced.desc, "Deux");
    // Position 1 becomes index 0 and pushes the others back, giving the values 0, 1, 2. Position 4
    // is then one past the end and becomes index 3.
    check(values->addValue(NQValue::integer(0), "Zero", NQValue::integer(1)), ModificationType::Added, 0);
    check(values->addValue(NQValue::integer(3), "Three", NQValue::integer(4)), ModificationType::Added, 3);
    // Position 0 is out of range and the absent position below says nothing, so both values go to
    // the end, at indexes 4 and 5.
    check(values->addValue(NQValue::integer(4), "Four", NQValue::integer(0)), ModificationType::Added, 4);
    check(values->addValue(NQValue::integer(5), "Five", NQValue()), ModificationType::Added, 5);
    ASSERT_EQ(values->count(), 6u);
    EXPECT_EQ(values->descriptionForEnumValue(NQValue::integer(2)), "Deux");
    EXPECT_EQ(values->indexOfEnumValue(NQValue::integer(0)), 0u);

    // Removes the value 0 from the front, leaving five. The reported index, 0, counts from 0
    // although the position passed in counts from 1.
    Modification removed = values->removeValueAtNQIndex(NQValue::integer(1));
    check(removed, ModificationType::Removed, 0);
    EXPECT_NE(removed.desc.find("Zero"), std::string::npos) << removed.desc;
    // Position 6 is past the five that remain, so nothing changes. Index 0 is reported here as
    // well, so the type must be checked before the index is used.
    Modification nothing = values->removeValueAtNQIndex(NQValue::integer(6));
    check(nothing, ModificationType::None, 0);
    EXPECT_EQ(nothing.desc, "");
    EXPECT_EQ(values->count(), 5u);
    values->removeAllValues();
    EXPECT_EQ(values->count(), 0u);
}

TEST(NQDomainEnumValues, ArchiveKeepsUntranslatedDescriptions) {
    // The second entry has no value, to check that absence survives the archive.
    auto values = enumValues(R"([{"Description": "Customer", "Value": "C"}, {"Description": "Supplier"}])",
                             NQDataType::Character);
    auto decoded = nqtest::roundTrip<NQDomainEnumValues>(values);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->count(), 2u);
    EXPECT_EQ(decoded->allEnumValues()[0]->value(), NQValue::string("C"));
    EXPECT_TRUE(decoded->allEnumValues()[1]->value().isAbsent());

    auto resources =
        NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    // The list was decoded before this model became current and Spanish was chosen, yet it answers
    // "Cliente". Descriptions are therefore kept untranslated and translated when asked for, and a
    // search by description compares with the translated text.
    NQScopedCurrentModel current(NQModel::create(NQKBObjectsModel::create({}, resources)));
    ASSERT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    EXPECT_EQ(decoded->descriptionForEnumValue(NQValue::string("C")), "Cliente");
    EXPECT_EQ(decoded->indexOfEnumDescription("Cliente"), 0u);
    EXPECT_EQ(decoded->indexOfEnumDescription("Customer"), NQNotFound);
    EXPECT_EQ(decoded->allEnumValues()[0]->descriptionWithoutTranslation(), "Customer");
    ASSERT_TRUE(resources->setCurrentLanguageNamed(std::nullopt));

    auto mutableCopy = nqtest::roundTrip<NQMutableDomainEnumValues>(values->mutableCopy());
    ASSERT_NE(mutableCopy, nullptr);
    EXPECT_EQ(mutableCopy->count(), 2u);
    // The callback writes no fields, so an archive without the expected contents must decode to
    // null and not to a half-filled object.
    EXPECT_EQ(nqtest::decodeImpostor<NQDomainEnumValue>("NQDomainEnumValue", [](NQKeyedArchiver&) {}),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQDomainEnumValues>("NQDomainEnumValues", [](NQKeyedArchiver&) {}),
              nullptr);
}

TEST(NQDomainInfo, KeepsItsOwnEnumeratedValuesOnly) {
    // The string "B" is not an object, so the whole list is dropped, but the domain itself still
    // loads.
    auto mixed = NQDomainInfo::fromMetadata(json(R"({"Name": "Status", "Type": "Numeric",
        "EnumValues": [{"Description": "A", "Value": 1}, "B"]})"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->enumValues(), nullptr);
    // A single object in place of the array counts as a list of one.
    auto single = NQDomainInfo::fromMetadata(json(R"({"Name": "Status", "Type": "Numeric",
        "EnumValues": {"Description": "A", "Value": 1}})"));
    ASSERT_NE(single->enumValues(), nullptr);
    EXPECT_EQ(single->enumValues()->count(), 1u);

    auto base = NQDomainInfo::fromMetadata(json(R"({"Name": "Base", "Type": "Numeric",
        "EnumValues": [{"Description": "A", "Value": 1}]})"));
    auto derived =
        NQDomainInfo::fromMetadata(json(R"({"Name": "Derived", "Type": "Numeric", "Domain": "Base"})"));
    // Inside this container, derived can find base by its name; no model has been made current in
    // this test yet.
    auto model =
        nqtest::knowledgeBase(std::vector<std::shared_ptr<NQAttributeInfo>>{}, std::vector{base, derived});
    // enumValues does not follow the chain to the base domain. To get inherited values, a caller
    // must step through basedOnInfo, as the lines below do.
    EXPECT_EQ(derived->enumValues(), nullptr);
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(derived), derived);
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(derived->basedOnInfo())->enumValues(),
              base->enumValues());

    // The static lookup takes no model, so it needs a current one. "BASE" finds the entry that the
    // helper stored under "base".
    NQScopedCurrentModel current(NQModel::create(model));
    EXPECT_EQ(NQDomainInfo::domainInfoForName("BASE"), base);
}

} // namespace
