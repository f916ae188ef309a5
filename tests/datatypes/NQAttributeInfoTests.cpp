/*
 * Checks how an attribute is built from JSON metadata, which parts of that metadata it stores, and
 * what survives archiving. Metadata text is parsed, turned into an attribute and read back through
 * its accessors; some tests also look at the short property keys underneath. Lookup by name is the
 * one part that needs a current model, so that test installs one for its scope.
 */
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nqtest::json;

// Takes the metadata as JSON text; the tests that expect success check the result for null before
// using it.
std::shared_ptr<NQAttributeInfo> attribute(std::string_view metadata) {
    return NQAttributeInfo::fromMetadata(json(metadata));
}

TEST(NQAttributeInfo, ReadsItsControlExactlyAsWritten) {
    // Each control is raw JSON pasted into the metadata, which is why the strings carry their own
    // quotes and 3 arrives as a number.
    const struct {
        const char* control;
        NQAttributeControlType expected;
        bool stored;
    } cases[] = {
        {R"("combo box")", NQAttributeControlType::ComboBox, true},
        {R"("radio button")", NQAttributeControlType::RadioButton, true},
        {R"("check box")", NQAttributeControlType::CheckBox, true},
        {R"("dynamic combo box")", NQAttributeControlType::DynamicComboBox, true},
        {R"("list box")", NQAttributeControlType::ListBox, true},
        {R"("dynamic list box")", NQAttributeControlType::DynamicListBox, true},
        {R"("edit")", NQAttributeControlType::Edit, false},
        {R"("Combo Box")", NQAttributeControlType::Edit, false},
        {R"("")", NQAttributeControlType::Edit, false},
        {"3", NQAttributeControlType::Edit, false},
    };
    for (const auto& testCase : cases) {
        auto info = attribute(std::string(R"({"Name": "Status", "Type": "Numeric", "Control": )") +
                              testCase.control + "}");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->controlType(), testCase.expected) << testCase.control;
        // Only a recognised control other than "edit" leaves a code under "c". Absence reads back
        // as Edit, so "edit", a wrong case, an empty string and a number all look alike
        // afterwards.
        EXPECT_EQ(info->property("c").isAbsent(), !testCase.stored) << testCase.control;
    }
    // A stored code beyond the table reads as the default.
    NQAttributeInfo forged("Status", NQDataType::Numeric, std::nullopt, json(R"({"c": 7})"));
    EXPECT_EQ(forged.controlType(), NQAttributeControlType::Edit);
}

TEST(NQAttributeInfo, JoinsControlValuesOnlyWhenEveryEntryIsUsable) {
    // One unusable entry discards the whole list: with B lacking its value, the result is no value
    // and not "A:1". Keys are matched by exact case, values must be strings, and an empty array
    // also gives no value.
    const struct {
        const char* controlValues;
        std::optional<std::string> expected;
    } cases[] = {
        {R"([{"Name": "A", "Value": "1"}, {"Name": "B", "Value": "2"}])", "A:1,B:2"},
        {R"([{"Name": "A", "Value": "1"}, {"Name": "B"}])", std::nullopt},
        {R"([{"Name": "A", "Value": 1}])", std::nullopt},
        {R"([{"name": "A", "value": "1"}])", std::nullopt},
        {R"([])", std::nullopt},
        {R"({"Name": "A", "Value": "1"})", std::nullopt},
        {R"(["A:1"])", std::nullopt},
    };
    for (const auto& testCase : cases) {
        auto info = attribute(std::string(R"({"Name": "Status", "Type": "Character", "ControlValues": )") +
                              testCase.controlValues + "}");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->controlValues(), testCase.expected) << testCase.controlValues;
    }
}

// The two flags differ in strictness: "downloadoffline" is accepted in lower case and with the
// string "true", while "autonumber" in lower case is ignored.
TEST(NQAttributeInfo, ReadsItsFlagsWithTheirOwnKeyRules) {
    auto info =
        attribute(R"({"Name": "Id", "Type": "Numeric", "Autonumber": true, "downloadoffline": "true"})");
    EXPECT_TRUE(info->autonumber());
    EXPECT_TRUE(info->downloadContentOffline());
    auto lowerCase = attribute(R"({"Name": "Id", "Type": "Numeric", "autonumber": true})");
    EXPECT_FALSE(lowerCase->autonumber());
    auto off =
        attribute(R"({"Name": "Id", "Type": "Numeric", "Autonumber": false, "DownloadOffline": false})");
    EXPECT_FALSE(off->autonumber());
    EXPECT_FALSE(off->downloadContentOffline());
    // A false flag is not stored at all, so explicit false and a missing key cannot be told apart
    // later.
    EXPECT_TRUE(off->property("an").isAbsent());
}

// Loading the same name twice changes nothing, and loading another replaces it. The archive must
// then carry the super type along with the values that came from metadata.
TEST(NQAttributeInfo, KeepsASuperTypeAndItsArchive) {
    auto info = attribute(R"({"Name": "SellerId", "Type": "Numeric", "Length": 4, "Control": "combo box",
        "ControlValues": [{"Name": "A", "Value": "1"}], "Autonumber": true})");
    EXPECT_EQ(info->superType(), std::nullopt);
    info->loadSuperType("PersonId");
    EXPECT_EQ(info->superType(), "PersonId");
    info->loadSuperType("PersonId");
    EXPECT_EQ(info->superType(), "PersonId");
    info->loadSuperType("CustomerId");
    EXPECT_EQ(info->superType(), "CustomerId");

    auto decoded = nqtest::roundTrip<NQAttributeInfo>(info);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->superType(), "CustomerId");
    EXPECT_EQ(decoded->controlType(), NQAttributeControlType::ComboBox);
    // The joined text is what comes back from the archive, in the same "name:value" form as
    // before.
    EXPECT_EQ(decoded->controlValues(), "A:1");
    EXPECT_TRUE(decoded->autonumber());
    EXPECT_EQ(decoded->length(), 4u);

    // Clearing the super type before a second round trip shows that an absent one is restored as
    // absent, not as an empty string.
    info->setSuperType(std::nullopt);
    auto withoutSuperType = nqtest::roundTrip<NQAttributeInfo>(info);
    ASSERT_NE(withoutSuperType, nullptr);
    EXPECT_EQ(withoutSuperType->superType(), std::nullopt);
}

TEST(NQAttributeInfo, IsLookedUpInTheCurrentModel) {
    auto info = attribute(R"({"Name": "CustomerId", "Type": "Numeric"})");
    // With no current model the lookup yields null.
    EXPECT_EQ(NQAttributeInfo::attributeInfoForName("CustomerId"), nullptr);
    NQScopedCurrentModel current(NQModel::create(
        nqtest::knowledgeBase(std::vector{info}, std::vector<std::shared_ptr<NQDomainInfo>>{})));
    // Names match regardless of case, and the result is the very object put into the knowledge
    // base, as shared pointers compare by address.
    EXPECT_EQ(NQAttributeInfo::attributeInfoForName("CUSTOMERID"), info);
    EXPECT_EQ(NQAttributeInfo::attributeInfoForName("Other"), nullptr);
}

} // namespace
