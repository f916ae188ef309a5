// Break-by of data providers: fields and description field read from a data
// item, an empty break-by, values that are not objects, malformed entries
// with their texts and paths (errors that are not logged), and the archive
// round trip.

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/panels/NQWorkWithBreakBy.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldVariable.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::customerDataElements;

// Each call reads with a fresh context, so nothing left in it by one read reaches the next. Names
// resolve against the customer data elements, which is why "&Status" is accepted here and
// "&Missing" is not.
NQResult<std::shared_ptr<NQWorkWithBreakBy>> readBreakBy(const NQValue& metadata) {
    NQReadContext context;
    return NQWorkWithBreakBy::workWithBreakByFromMetadata(context, metadata, &customerDataElements());
}

// A failed read is recorded with its description and becomes a null pointer, so the empty result
// is not dereferenced. It has to be EXPECT_TRUE: the ASSERT macros return without a value and do
// not compile in a function that returns one.
std::shared_ptr<NQWorkWithBreakBy> fixtureBreakBy() {
    auto read = readBreakBy(nqtest::panelFixture("customers-data.json")["breakBy"]);
    EXPECT_TRUE(read) << (read ? "" : read.error().description());
    return read ? *read : nullptr;
}

// Used for both the object just read and the one decoded from an archive, so the two have to agree
// on kinds, names and order. The function returns void because its ASSERT macros leave it early;
// they end only this helper, not the test that called it.
void expectCustomersBreakBy(const std::shared_ptr<NQWorkWithBreakBy>& breakBy) {
    ASSERT_NE(breakBy, nullptr);
    auto fields = breakBy->entityListBreakByFields();
    ASSERT_EQ(fields.size(), 2u);
    auto country = std::dynamic_pointer_cast<NQWorkWithBreakByFieldAttribute>(fields[0]);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->entityDataFieldName(), "CustomerCountry");
    EXPECT_EQ(country->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    EXPECT_EQ(country->entityDataFieldAttributeInfo(), nullptr) << "no model is current";
    auto status = std::dynamic_pointer_cast<NQWorkWithBreakByFieldVariable>(fields[1]);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->entityDataFieldName(), "Status");
    EXPECT_EQ(status->typedObjectInfo()->dataType(), NQDataType::Numeric);
    auto description = std::dynamic_pointer_cast<NQWorkWithBreakByFieldVariable>(
        breakBy->entityListBreakByDescriptionField());
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->entityDataFieldName(), "Filter");
    EXPECT_EQ(description->entityDataFieldType(), NQEntityDataFieldType::Variable);
}

TEST(NQWorkWithBreakBy, ReadsItsFieldsAndDescriptionField) {
    auto breakBy = fixtureBreakBy();
    expectCustomersBreakBy(breakBy);
    // Only the label is looked for, so the text printed for the field itself can change without
    // failing this test.
    EXPECT_NE(breakBy->description().find("entityListBreakByDescriptionField: "), std::string::npos);
}

TEST(NQWorkWithBreakBy, SurvivesTheArchive) {
    expectCustomersBreakBy(nqtest::roundTrip<NQWorkWithBreakBy>(fixtureBreakBy()));
}

TEST(NQWorkWithBreakBy, AbsentOrNullIsNoBreakByAndAnEmptyObjectAnEmptyOne) {
    // A default value stands for a missing key and null() for an explicit null. Both reads succeed
    // and hold a null pointer, so a caller has to check the result first and the pointer second.
    for (const NQValue& metadata : {NQValue(), NQValue::null()}) {
        auto read = readBreakBy(metadata);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, nullptr);
    }
    // An empty object still counts as a break-by: the pointer is set, with no fields and no
    // description field.
    auto empty = readBreakBy(nqtest::json("{}"));
    ASSERT_TRUE(empty);
    ASSERT_NE(*empty, nullptr);
    EXPECT_TRUE((*empty)->fields().empty());
    EXPECT_EQ((*empty)->descField(), nullptr);
}

TEST(NQWorkWithBreakBy, MalformedEntriesFailWithTheirTextAndPathUnlogged) {
    // The recorder has to exist before the first read, because the last check wants no line from
    // any of the entries.
    NQScopedRecordingLogger logger;
    // Each entry gives metadata, text and path. A wrong outer shape is reported at "breakBy"
    // itself. A bad second item ends in attribute[1], and a lone object under "attribute" is
    // numbered like a list of one, so it ends in attribute[0].
    const nqtest::MalformedEntry entries[] = {
        {R"([{"@attribute": "&Status"}])", "Break by invalid metadata.", "breakBy"},
        {R"("&Status")", "Break by invalid metadata.", "breakBy"},
        {R"(12)", "Break by invalid metadata.", "breakBy"},
        {R"({"attribute": [{"@attribute": "&Status"}, 1]})", "Break by field invalid metadata.",
         "breakBy.attribute[1]"},
        {R"({"attribute": {"@attribute": "Status"}})", "Break by field has no valid attribute or variable.",
         "breakBy.attribute[0]"},
        {R"({"attribute": {"@attribute": "&CustomerName"}})",
         "Break by field variable has no matching variable data element.", "breakBy.attribute[0]"},
        {R"({"@descriptionAttribute": 4})", "Break by description field has no valid attribute or variable.",
         "breakBy.@descriptionAttribute"},
        {R"({"@descriptionAttribute": "&Missing"})",
         "Break by description field variable has no matching variable data element.",
         "breakBy.@descriptionAttribute"},
    };
    for (const auto& entry : entries) {
        nqtest::expectMalformed("breakBy", entry, &NQWorkWithBreakBy::workWithBreakByFromMetadata);
    }
    EXPECT_TRUE(logger.logger()->lines().empty());
}

// The same missing variable is reported in two ways. As the description field it leaves the
// developer description unset; as a break-by field it puts its text there. Code that reads only
// the developer description would miss the first.
TEST(NQWorkWithBreakBy, TheDescriptionVariableMessageIsTheLocalizedDescription) {
    auto read = readBreakBy(nqtest::json(R"({"@descriptionAttribute": "&Missing"})"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().developerDescription(), std::nullopt);
    auto field = readBreakBy(nqtest::json(R"({"attribute": {"@attribute": "&Missing"}})"));
    ASSERT_FALSE(field);
    EXPECT_EQ(field.error().developerDescription(),
              "Break by field variable has no matching variable data element.");
}

TEST(NQWorkWithBreakBy, ArchivesWithoutRequiredKeysGiveNoObject) {
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithBreakBy>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithBreakByFieldAttribute>([](NQKeyedArchiver&) {}), nullptr);
    // A name alone is not enough for a variable field, so this archive is refused although it has
    // one key.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithBreakByFieldVariable>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Status", "name.nq"); }),
              nullptr);
}

} // namespace
