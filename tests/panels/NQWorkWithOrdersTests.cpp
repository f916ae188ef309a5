// Orders of data providers: plain and grouped orders with their fields read
// from a data item, the group-key index rules, malformed entries with their
// texts and paths, and the archive round trip.

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/panels/NQWorkWithGroupedOrder.h"
#include "NQObjectsModel/panels/NQWorkWithOrderFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithOrderFieldVariable.h"
#include "NQObjectsModel/panels/NQWorkWithOrders.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::customerDataElements;
using nqtest::typedInfoOfVariable;

// Each read gets its own context, so no path or state carries over from one piece of metadata to
// the next. Fields are resolved against the data item's elements from customerDataElements().
NQResult<std::shared_ptr<NQWorkWithOrders>> readOrders(const NQValue& metadata) {
    NQReadContext context;
    return NQWorkWithOrders::workWithOrdersFromMetadata(context, metadata, &customerDataElements());
}

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value. A
// failed read is reported here and comes back as null, which expectCustomersOrders then refuses.
std::shared_ptr<NQWorkWithOrders> fixtureOrders() {
    auto read = readOrders(nqtest::panelFixture("customers-data.json")["orders"]);
    EXPECT_TRUE(read) << (read ? "" : read.error().description());
    return read ? *read : nullptr;
}

// Keeps the order of the fields, which matters because the group key is an index into this same
// sequence.
std::vector<std::string> fieldNames(const NQEntityListOrder& order) {
    std::vector<std::string> names;
    for (const auto& field : order.entityListOrderFields()) {
        names.push_back(field->entityDataFieldName());
    }
    return names;
}

// What the orders of the customers fixture hold.
void expectCustomersOrders(const std::shared_ptr<NQWorkWithOrders>& orders, bool descriptionIsTheElement) {
    // These fatal checks guard what follows: the three entries must be there before orders()[0] to
    // orders()[2] are read.
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->orders().size(), 3u);

    const auto& byName = orders->orders()[0];
    EXPECT_EQ(byName->className(), "NQWorkWithOrder");
    EXPECT_EQ(byName->entityListOrderName(), "ByName");
    EXPECT_TRUE(byName->entityListOrderAlphaIndexerEnabled());
    EXPECT_FALSE(byName->entityListOrderGroupBy());
    // An order that does not group answers the not-found index, not 0, since 0 would name its
    // first field.
    EXPECT_EQ(byName->entityListOrderGroupByUpToFieldIndex(), NQWorkWithOrderNotFoundIndex);
    EXPECT_EQ(byName->entityListOrderGroupByDescriptionField(), nullptr);
    ASSERT_EQ(byName->entityListOrderFields().size(), 1u);
    auto name = std::dynamic_pointer_cast<NQWorkWithOrderFieldAttribute>(byName->entityListOrderFields()[0]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->entityDataFieldName(), "CustomerName");
    EXPECT_EQ(name->entityDataFieldType(), NQEntityDataFieldType::Attribute);
    EXPECT_EQ(name->entityListOrderFieldDescription(), "Name");
    EXPECT_TRUE(name->entityListOrderAscending());

    // The cast also checks the class: a grouping order must be read as NQWorkWithGroupedOrder,
    // while ByName above stays a plain NQWorkWithOrder.
    auto byCity = std::dynamic_pointer_cast<NQWorkWithGroupedOrder>(orders->orders()[1]);
    ASSERT_NE(byCity, nullptr);
    EXPECT_FALSE(byCity->entityListOrderAlphaIndexerEnabled());
    EXPECT_TRUE(byCity->entityListOrderGroupBy());
    EXPECT_EQ(fieldNames(*byCity), (std::vector<std::string>{"CustomerCountry", "CustomerCity", "Filter"}));
    // CustomerCity is at index 1 of the three fields, so the order groups by CustomerCountry and
    // CustomerCity and leaves Filter out of the key.
    EXPECT_EQ(byCity->entityListOrderGroupByUpToFieldIndex(), 1u) << "named whatever its case";
    auto description = byCity->entityListOrderGroupByDescriptionField();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->entityDataFieldName(), "Filter");
    EXPECT_EQ(description->entityDataFieldType(), NQEntityDataFieldType::Variable);
    // A fresh read hands out the very element of the data item, so the pointers are equal.
    // Decoding builds a new object, so after a round trip only its name and type can be compared.
    if (descriptionIsTheElement) {
        EXPECT_EQ(description, customerDataElements().at("Filter"));
    }
    auto fields = byCity->entityListOrderFields();
    EXPECT_FALSE(fields[0]->entityListOrderAscending());
    EXPECT_EQ(fields[0]->entityListOrderFieldDescription(), std::nullopt);
    EXPECT_EQ(fields[1]->entityListOrderFieldDescription(), "City");
    auto filter = std::dynamic_pointer_cast<NQWorkWithOrderFieldVariable>(fields[2]);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->entityListOrderFieldDescription(), std::nullopt) << "an empty description is none";
    EXPECT_EQ(filter->typedObjectInfo()->dataType(), NQDataType::Character);

    const auto& byCountry = orders->orders()[2];
    EXPECT_TRUE(byCountry->entityListOrderGroupBy());
    // The not-found index becomes the last field's index here, as in the case {3,
    // NQWorkWithOrderNotFoundIndex, 2} further down.
    EXPECT_EQ(byCountry->entityListOrderGroupByUpToFieldIndex(), 2u)
        << "a name not among the fields groups by all";
    EXPECT_EQ(byCountry->entityListOrderGroupByDescriptionField(), nullptr);
}

TEST(NQWorkWithOrders, ReadsPlainAndGroupedOrders) {
    auto orders = fixtureOrders();
    expectCustomersOrders(orders, true);
    auto field = std::dynamic_pointer_cast<NQWorkWithOrderFieldVariable>(
        orders->orders()[1]->entityListOrderFields()[2]);
    // Pointer equality: the field shares the variable's typed info and does not hold a copy with
    // equal values.
    EXPECT_EQ(field->typedObjectInfo(), typedInfoOfVariable("Filter"));
}

// The same expectations run on the decoded orders, so a field that the encoding drops or changes
// fails here. False is passed because element identity cannot outlive an archive.
TEST(NQWorkWithOrders, SurviveTheArchive) {
    expectCustomersOrders(nqtest::roundTrip<NQWorkWithOrders>(fixtureOrders()), false);
}

TEST(NQWorkWithOrders, NullOrNoOrderIsNoOrders) {
    // Success with a null pointer is the answer for no orders, so callers have to check the
    // pointer as well as the result. An empty list is different: {"order": []} is an error, as the
    // malformed entries show.
    for (const char* metadata : {"null", "{}", R"({"order": null})"}) {
        auto read = readOrders(nqtest::json(metadata));
        ASSERT_TRUE(read) << metadata;
        EXPECT_EQ(*read, nullptr) << metadata;
    }
}

TEST(NQWorkWithOrders, AGroupedOrderKeepsAnIndexThatNamesAField) {
    // Makes attribute fields F0, F1 and so on; only their number matters to the index rule.
    auto fields = [](std::size_t count) {
        NQWorkWithOrder::Fields list;
        for (std::size_t index = 0; index < count; ++index) {
            list.push_back(std::make_shared<NQWorkWithOrderFieldAttribute>("F" + std::to_string(index)));
        }
        return list;
    };
    // An index that names a field is kept and a larger one falls back to the last field. With 3
    // fields, 7 becomes 2 while 1 and 0 stay. With no fields there is no last index, so even 1
    // becomes the not-found index.
    const struct {
        std::size_t fieldCount;
        uint64_t requested;
        uint64_t kept;
    } cases[] = {
        {3, 7, 2},
        {3, 1, 1},
        {3, 0, 0},
        {3, NQWorkWithOrderNotFoundIndex, 2},
        {0, 1, NQWorkWithOrderNotFoundIndex},
    };
    for (const auto& c : cases) {
        NQWorkWithGroupedOrder order("O", fields(c.fieldCount), false, nullptr, c.requested);
        EXPECT_EQ(order.groupByUpToIndex(), c.kept) << c.fieldCount << " " << c.requested;
    }
    // This is the largest signed 64-bit value, not the largest uint64_t, so code must compare with
    // the constant and not with an all-ones index.
    EXPECT_EQ(NQWorkWithOrderNotFoundIndex, uint64_t{9223372036854775807u});
    // Leaving out the index gives the same result as asking for the not-found one: grouping by all
    // three fields.
    EXPECT_EQ(NQWorkWithGroupedOrder("O", fields(3), true).groupByUpToIndex(), 2u);
}

TEST(NQWorkWithOrders, MalformedEntriesFailWithTheirTextAndPath) {
    NQScopedUtilitiesSwitches switches;
    NQUtilities::setShowDeveloperInfo(true);
    // A valid member without its braces, so an entry can put it into an object of its own and be
    // wrong in just one place.
    const std::string field = R"("@attribute": ")" + nqtest::attributeReference("CustomerName") + R"(")";
    // Each entry holds the metadata, the expected text and the expected path. A lone object under
    // "order" or "attribute" counts as a list of one, so its path still ends in [0]. One bad entry
    // fails the whole read: order B is refused at order[1] although order A is complete. A leading
    // & asks for a variable, so "&CustomerName" fails with another text than the plain
    // "CustomerName".
    const nqtest::MalformedEntry entries[] = {
        {R"([])", "Expected orders metadata to be a JSON object.", "orders"},
        {R"(3)", "Expected orders metadata to be a JSON object.", "orders"},
        {R"({"order": []})", "Could not find any orders in orders metadata", "orders"},
        {R"({"order": [1]})", "Expected order metadata to be a JSON object.", "orders.order[0]"},
        {R"({"order": {"@name": "", "attribute": {)" + field + "}}}",
         "Could not read order name from metadata.", "orders.order[0]"},
        {R"({"order": [{"@name": "A", "attribute": {)" + field + R"(}}, {"@name": "B"}]})",
         "Order 'B' without fields", "orders.order[1]"},
        {R"({"order": {"@name": "A", "attribute": []}})", "Could not find any order field.",
         "orders.order[0]"},
        {R"({"order": {"@name": "A", "attribute": ["x"]}})",
         "Expected field order's metadata to be a JSON object.", "orders.order[0].attribute[0]"},
        {R"({"order": {"@name": "A", "attribute": [{)" + field + R"(}, {"@attribute": "CustomerName"}]}})",
         "Could not read attribute information from field order metadata.", "orders.order[0].attribute[1]"},
        {R"({"order": {"@name": "A", "attribute": {"@attribute": "&CustomerName"}}})",
         "Could not read field order's variable information.", "orders.order[0].attribute[0]"},
    };
    for (const auto& entry : entries) {
        // The first argument is the root that the expected paths start with.
        nqtest::expectMalformed("orders", entry, &NQWorkWithOrders::workWithOrdersFromMetadata);
    }
}

// A decoder that misses a required key gives null and no half-filled object. For an order and for
// a variable field, the name alone is not enough.
TEST(NQWorkWithOrders, ArchivesWithoutRequiredKeysGiveNoObject) {
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithOrders>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithOrder>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("ByName", "name.nq"); }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithOrderFieldVariable>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("Filter", "name.nq"); }),
              nullptr);
}

} // namespace
