// Filters of data providers: every element of a filter read from a data
// item, the defaults and skipped fields, malformed entries with their texts
// and paths, and the archive round trip.

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/panels/NQWorkWithFilter.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvanced.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldAttributeRange.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldAttributeStandard.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldVariableRange.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldVariableStandard.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearch.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldVariable.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQRecordingLogger.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::attributeReference;
using nqtest::customerDataElements;
using nqtest::typedInfoOfVariable;

// Reads filter metadata against the customer data elements and checks the resulting tree: a filter
// with an optional search part and an optional advanced part, each holding a list of fields. A
// field becomes an attribute or a variable class according to its reference, and advanced fields
// further split into standard and range. One set of expectations serves both the freshly read
// fixture and its archived copy. The remaining tests cover absent parts, defaults, error texts
// with their paths, and archives that lack required keys.
NQResult<std::shared_ptr<NQWorkWithFilter>> readFilter(const NQValue& metadata) {
    NQReadContext context;
    return NQWorkWithFilter::workWithFilterFromMetadata(context, metadata, &customerDataElements());
}

// A failed read is recorded with its description and turned into a null pointer, which the shared
// expectations reject first.
std::shared_ptr<NQWorkWithFilter> fixtureFilter() {
    auto read = readFilter(nqtest::panelFixture("customers-data.json")["filter"]);
    EXPECT_TRUE(read) << (read ? "" : read.error().description());
    return read ? *read : nullptr;
}

// What the filter of the customers fixture holds.
void expectCustomersFilter(const std::shared_ptr<NQWorkWithFilter>& filter) {
    // Runs on both the parsed and the decoded filter, so each value below has to be read from the
    // metadata and also be written to and restored from the archive.
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->name(), "CustomersFilter");

    const auto& search = filter->search();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->entityListFilterSearchCaption(), "Search customers");
    EXPECT_TRUE(search->entityListFilterSearchAllowIndividualField());
    EXPECT_EQ(search->entityListFilterSearchOperator(), 1);
    EXPECT_TRUE(search->entityListFilterSearchCaseSensitive());
    EXPECT_TRUE(search->entityListFilterSearchAlwaysVisible());
    EXPECT_EQ(search->entityListFilterSearchBreakByBehavior(), 1);
    auto searchFields = search->entityListFilterSearchFields();
    ASSERT_EQ(searchFields.size(), 2u);
    // The cast checks the kind of the field: an attribute reference gives the attribute class, and
    // a variable reference such as &Filter gives the variable class.
    auto name = std::dynamic_pointer_cast<NQWorkWithFilterSearchFieldAttribute>(searchFields[0]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->entityDataFieldName(), "CustomerName");
    EXPECT_EQ(name->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    EXPECT_EQ(name->entityListFilterSearchFieldDescription(), "Name");
    auto filterField = std::dynamic_pointer_cast<NQWorkWithFilterSearchFieldVariable>(searchFields[1]);
    ASSERT_NE(filterField, nullptr);
    EXPECT_EQ(filterField->entityDataFieldName(), "Filter");
    EXPECT_EQ(filterField->entityDataFieldType(), NQEntityDataFieldType::Variable);
    // An empty field description stays as empty text, in contrast to an empty filter name, which
    // is read as absent.
    EXPECT_EQ(filterField->entityListFilterSearchFieldDescription(), "");
    EXPECT_EQ(filterField->typedObjectInfo()->dataType(), NQDataType::Character);

    const auto& advanced = filter->advanced();
    ASSERT_NE(advanced, nullptr);
    auto fields = advanced->entityListFilterAdvancedFields();
    // A field whose type text matches no known kind is left out without an error, and the order of
    // the others is kept. A type that is not text at all fails the read instead.
    ASSERT_EQ(fields.size(), 4u) << "the field of an unknown kind is skipped";

    auto id = std::dynamic_pointer_cast<NQWorkWithFilterAdvancedFieldAttributeStandard>(fields[0]);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->entityDataFieldName(), "CustomerId");
    EXPECT_EQ(id->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    // Standard fields report 0 and range fields report 1, in line with the class each one is cast
    // to.
    EXPECT_EQ(id->entityListFilterAdvancedFieldType(), 0);
    EXPECT_EQ(id->entityListFilterAdvancedFieldDescription(), "Id");
    // This default is the text 7, while the status field below holds the integer 5, so both kinds
    // of value have to keep their type through the archive.
    EXPECT_EQ(id->entityListFilterAdvancedFieldDefaultValue(), NQValue::string("7"));
    EXPECT_FALSE(id->entityListFilterAdvancedFieldAllowAny());

    auto status = std::dynamic_pointer_cast<NQWorkWithFilterAdvancedFieldVariableStandard>(fields[1]);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->entityDataFieldType(), NQEntityDataFieldType::Variable);
    EXPECT_EQ(status->typedObjectInfo()->dataType(), NQDataType::Numeric);
    EXPECT_EQ(status->entityListFilterAdvancedFieldDefaultValue(), NQValue::integer(5));
    EXPECT_TRUE(status->entityListFilterAdvancedFieldAllowAny());

    auto birth = std::dynamic_pointer_cast<NQWorkWithFilterAdvancedFieldAttributeRange>(fields[2]);
    ASSERT_NE(birth, nullptr);
    EXPECT_EQ(birth->entityListFilterAdvancedFieldType(), 1);
    // The two ends of a range are independent: this field has only an upper default, and the
    // FromDate field below has only a lower one.
    EXPECT_TRUE(birth->entityListFilterAdvancedFieldDefaultFromValue().isAbsent());
    EXPECT_EQ(birth->entityListFilterAdvancedFieldDefaultToValue(), NQValue::string("10"));

    auto from = std::dynamic_pointer_cast<NQWorkWithFilterAdvancedFieldVariableRange>(fields[3]);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->entityDataFieldName(), "FromDate");
    EXPECT_EQ(from->entityListFilterAdvancedFieldType(), 1);
    EXPECT_EQ(from->typedObjectInfo()->dataType(), NQDataType::Date);
    EXPECT_EQ(from->entityListFilterAdvancedFieldDefaultFromValue(), NQValue::string("2020-01-01"));
    EXPECT_TRUE(from->entityListFilterAdvancedFieldDefaultToValue().isAbsent());
}

TEST(NQWorkWithFilter, ReadsEveryElementOfAFilter) {
    auto filter = fixtureFilter();
    expectCustomersFilter(filter);
    // Variable fields share the variable element's typed information.
    auto variable = std::dynamic_pointer_cast<NQWorkWithFilterSearchFieldVariable>(
        filter->search()->entityListFilterSearchFields()[1]);
    // Compares pointers, so an equal copy would not pass: the field must hold the very object that
    // belongs to the variable element.
    EXPECT_EQ(variable->typedObjectInfo(), typedInfoOfVariable("Filter"));
    EXPECT_EQ(variable->entityDataFieldInfo(),
              std::static_pointer_cast<NQEntityDataFieldInfo>(typedInfoOfVariable("Filter")));
}

// The decoded object must meet the same expectations as the parsed one, including field classes,
// field order and absent range ends.
TEST(NQWorkWithFilter, SurvivesTheArchive) {
    auto decoded = nqtest::roundTrip<NQWorkWithFilter>(fixtureFilter());
    expectCustomersFilter(decoded);
}

TEST(NQWorkWithFilter, PartsThatAreMissingOrNullAreAbsent) {
    // A part without usable fields becomes null instead of an empty object. A search with only a
    // caption is dropped, and so is an advanced part whose sole field has the type "standard",
    // because the kinds are matched with their capital letter and an unmatched field is skipped.
    // The last case has a complete field, so its search is present.
    const struct {
        std::string metadata;
        std::optional<std::string> name;
        bool hasSearch;
        bool hasAdvanced;
    } cases[] = {
        {R"({})", std::nullopt, false, false},
        {R"({"@Name": "Only"})", "Only", false, false},
        {R"({"@Name": "", "search": null, "advanced": null})", std::nullopt, false, false},
        {R"({"search": {"@caption": "No fields"}})", std::nullopt, false, false},
        {R"({"advanced": {"filterAttribute": {"@attribute": "&Filter", "@description": "", "@type": "standard"}}})",
         std::nullopt, false, false},
        {R"({"search": {"attribute": {"@attribute": "&Filter", "@description": "d"}}})", std::nullopt, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        auto read = readFilter(nqtest::json(c.metadata));
        ASSERT_TRUE(read) << read.error().description();
        ASSERT_NE(*read, nullptr);
        EXPECT_EQ((*read)->name(), c.name);
        EXPECT_EQ((*read)->search() != nullptr, c.hasSearch);
        EXPECT_EQ((*read)->advanced() != nullptr, c.hasAdvanced);
    }
    // Null metadata is a success without a filter, whereas {} above gives a filter object with
    // nothing in it.
    auto null = readFilter(NQValue::null());
    ASSERT_TRUE(null);
    EXPECT_EQ(*null, nullptr);
}

TEST(NQWorkWithFilter, SearchOptionsAndDefaultsFollowTheirTexts) {
    // The quotes inside the default texts matter. The first default is a text made of just two
    // double quotes, and the second wraps Ann in single quotes, so the reader has to interpret the
    // text rather than copy it.
    auto read = readFilter(nqtest::json(R"({"search": {"@filterOperator": "begins with", "@breakBy": "Other",
        "attribute": {"@attribute": "&Filter", "@description": "d"}}, "advanced": {"filterAttribute": [
        {"@attribute": "&Filter", "@description": "", "@type": "Standard", "@default": "\"\""},
        {"@attribute": "&Filter", "@description": "", "@type": "Standard", "@default": "'Ann'"},
        {"@attribute": "&Filter", "@description": "", "@type": "Range", "@defaultBeginRange": 0}]}})"));
    ASSERT_TRUE(read) << read.error().description();
    const auto& search = (*read)->search();
    // "begins with" maps to 0, and so does the break text "Other" below, while the fixture's texts
    // give 1 for both options. The flags that follow are missing from the metadata and read as
    // false.
    EXPECT_EQ(search->filterOperator(), 0);
    EXPECT_EQ(search->breakByBehavior(), 0);
    EXPECT_FALSE(search->caseSensitive());
    EXPECT_FALSE(search->alwaysVisible());
    EXPECT_FALSE(search->allowIndividualFilter());
    EXPECT_EQ(search->entityListFilterSearchCaption(), std::nullopt);
    const auto& fields = (*read)->advanced()->fields();
    ASSERT_EQ(fields.size(), 3u);
    // Casts to the standard kind without regard to attribute or variable; a field of another kind
    // would give a null pointer.
    auto standard = [&](std::size_t index) {
        return std::dynamic_pointer_cast<NQWorkWithFilterAdvancedFieldStandard>(fields[index]);
    };
    // A quoted empty text counts as no default at all, and the quotes around Ann are stripped,
    // which leaves a plain string.
    EXPECT_TRUE(standard(0)->defaultValue().isAbsent());
    EXPECT_EQ(standard(1)->defaultValue(), NQValue::string("Ann"));
    auto range = std::dynamic_pointer_cast<NQWorkWithFilterAdvancedFieldRange>(fields[2]);
    // Zero is a real default and must stay distinct from an absent one, so a reader may not drop
    // it as an empty value.
    EXPECT_EQ(range->defaultFromValue(), NQValue::integer(0));
}

TEST(NQWorkWithFilter, MalformedEntriesFailWithTheirTextAndPath) {
    NQScopedUtilitiesSwitches switches;
    NQUtilities::setShowDeveloperInfo(true);
    // Created before the loop so that the messages logged by the failing reads are there for the
    // check after it.
    NQScopedRecordingLogger logger;
    // This is a well-formed variable reference, so it passes the attribute check, but no variable
    // information can be read for the name. It reaches the later failure in the search part and in
    // both kinds of advanced field.
    const std::string variableX = R"("@attribute": "&CustomerName")";
    // Each row gives the metadata, the expected text and the expected path. The rows for an
    // advanced field show the order of the checks: a numeric @attribute is reported although the
    // description is missing too, and a numeric description is reported although the type is
    // missing. A lone object under "attribute" or "filterAttribute" is reported with index [0]. In
    // the search row with two entries the first is valid, so the error carries index [1].
    const nqtest::MalformedEntry entries[] = {
        {R"([])", "Expected filter metadata to be a JSON object.", "filter"},
        {R"("text")", "Expected filter metadata to be a JSON object.", "filter"},
        {R"({"search": 3})", "Expected metadata for a search filter to be a JSON object.", "filter.search"},
        {R"({"search": {"attribute": [4]}})", "Expected metadata for a search filter to be a JSON object.",
         "filter.search.attribute[0]"},
        {R"({"search": {"attribute": []}})", "Could not find any attribute in search filter.",
         "filter.search"},
        {R"({"search": {"attribute": [{"@attribute": "&Filter", "@description": "a"},
            {"@attribute": "CustomerName", "@description": "b"}]}})",
         "Could not read attribute in search filter.", "filter.search.attribute[1]"},
        {R"({"search": {"attribute": {"@attribute": "&Filter"}}})",
         "Could not read description for search filter.", "filter.search.attribute[0]"},
        {R"({"search": {"attribute": {)" + variableX + R"(, "@description": ""}}})",
         "Could not read filter's variable information.", "filter.search.attribute[0]"},
        {R"({"advanced": [1]})", "Expected metadata for an advanced filter to be a JSON object.",
         "filter.advanced"},
        {R"({"advanced": {}})", "Could not read filter attribute in advanced filter.", "filter.advanced"},
        {R"({"advanced": {"filterAttribute": [true]}})",
         "Expected metadata for an advanced filter to be a JSON object.",
         "filter.advanced.filterAttribute[0]"},
        {R"({"advanced": {"filterAttribute": {"@attribute": 1}}})",
         "Could not read attribute in advanced filter.", "filter.advanced.filterAttribute[0]"},
        {R"({"advanced": {"filterAttribute": {"@attribute": "&Filter", "@description": 1}}})",
         "Could not read description in advanced filter.", "filter.advanced.filterAttribute[0]"},
        {R"({"advanced": {"filterAttribute": {"@attribute": "&Filter", "@description": "", "@type": 0}}})",
         "Could not read type in advanced filter.", "filter.advanced.filterAttribute[0]"},
        {R"({"advanced": {"filterAttribute": {)" + variableX + R"(, "@description": "", "@type": "Range"}}})",
         "Could not read filter's variable information.", "filter.advanced.filterAttribute[0]"},
        {R"({"advanced": {"filterAttribute": {)" + variableX +
             R"(, "@description": "", "@type": "Standard"}}})",
         "Could not read filter's variable information.", "filter.advanced.filterAttribute[0]"},
    };
    for (const auto& entry : entries) {
        // The key passed first is the outermost part of the paths expected above, so a failure
        // inside the search part reads filter.search and so on.
        nqtest::expectMalformed("filter", entry, &NQWorkWithFilter::workWithFilterFromMetadata);
    }
    // The failures are also logged, not just returned; this looks for the prefix anywhere in the
    // collected text.
    EXPECT_NE(logger->allText().find("Error loading metadata: "), std::string::npos);
}

// Each archive is written by hand with some keys left out, and decoding has to give a null pointer
// instead of a half-filled object. The search has a caption but no fields, the advanced part has
// nothing, and the attribute fields have either a name or a description but not both.
TEST(NQWorkWithFilter, ArchivesWithoutRequiredKeysGiveNoObject) {
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithFilterSearch>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Caption", "caption.nq"); }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithFilterAdvanced>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithFilterSearchFieldAttribute>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("CustomerName", "name.nq"); }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithFilterAdvancedFieldAttributeRange>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Birth", "desc.nq"); }),
              nullptr);
    // Name and description are both there, but nothing is written for the typed information that a
    // variable field also needs.
    EXPECT_EQ(
        nqtest::decodeImpostor<NQWorkWithFilterAdvancedFieldVariableStandard>([](NQKeyedArchiver& coder) {
            coder.encodeString("Status", "name.nq");
            coder.encodeString("Status", "desc.nq");
        }),
        nullptr);
    // Here the key for the fields is present, though its array is empty, and the operator is 256.
    // This combination must give no object either, so having the key is not sufficient.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithFilterSearch>([](NQKeyedArchiver& coder) {
                  coder.encodeObjectArray(std::vector<std::shared_ptr<NQObject>>{}, "attributes.nq");
                  coder.encodeInteger(256, "filterOperator.nq");
              }),
              nullptr);
}

} // namespace
