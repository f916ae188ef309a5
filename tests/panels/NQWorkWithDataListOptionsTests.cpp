// A data provider with the filter, orders and break-by read from its data
// item keeps them through the archive, the fields still bound to its elements.

#include "NQObjectsModel/panels/NQWorkWithBreakBy.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithFilter.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearch.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldVariable.h"
#include "NQObjectsModel/panels/NQWorkWithOrder.h"
#include "NQObjectsModel/panels/NQWorkWithOrders.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Besides the counts, this checks identity: after decoding, a field must point at the very element
// the provider holds, not at an equal copy.
TEST(NQWorkWithDataListOptions, SurviveTheArchiveWithTheirDataProvider) {
    const NQValue item = nqtest::panelFixture("customers-data.json");
    NQWorkWithData::Fields fields;
    NQDataElementsByName byName;
    // Elements are copied because a provider becomes the parent of the elements it is made with,
    // and the customer table is shared with other tests. The same copy goes into the lookup table
    // and into the provider's list; with two copies, the fields would be bound to elements that
    // the provider does not own.
    for (const auto& [name, element] : nqtest::customerDataElements()) {
        // The cast decides the kind to rebuild. Every variable becomes a Character one, since this
        // test compares no data types.
        auto copy = std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(element)
                        ? std::shared_ptr<NQWorkWithDataElement>(
                              NQWorkWithDataElementVariable::make(std::make_shared<NQTypedObjectInfo>(
                                  name, NQDataType::Character, std::nullopt, NQValue())))
                        : std::make_shared<NQWorkWithDataElementAttribute>(name);
        byName.emplace(name, copy);
        fields.elements.push_back(copy);
    }
    NQReadContext context;
    fields.dataProviderName = "Customers";
    // The three reads come before make because they fill the fields that make then takes over, and
    // they need the table of copies complete.
    fields.filter = *NQWorkWithFilter::workWithFilterFromMetadata(context, item["filter"], &byName);
    fields.orders = *NQWorkWithOrders::workWithOrdersFromMetadata(context, item["orders"], &byName);
    fields.breakBy = *NQWorkWithBreakBy::workWithBreakByFromMetadata(context, item["breakBy"], &byName);
    auto data = NQWorkWithData::make(std::move(fields));

    auto decoded = nqtest::roundTrip<NQWorkWithData>(data);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(decoded->filter(), nullptr);
    ASSERT_NE(decoded->filter()->search(), nullptr);
    EXPECT_EQ(decoded->filter()->search()->fields().size(), 2u);
    ASSERT_NE(decoded->orders(), nullptr);
    ASSERT_EQ(decoded->orders()->orders().size(), 3u);
    ASSERT_NE(decoded->breakBy(), nullptr);
    EXPECT_EQ(decoded->breakBy()->fields().size(), 2u);

    // The grouped order's description field is the provider's own element,
    // and the variable fields share its typed information.
    auto filterElement = decoded->elementsByName().at("Filter");
    EXPECT_EQ(decoded->orders()->orders()[1]->entityListOrderGroupByDescriptionField(),
              std::static_pointer_cast<NQEntityDataFieldDescriptor>(filterElement));
    auto searchVariable = std::dynamic_pointer_cast<NQWorkWithFilterSearchFieldVariable>(
        decoded->filter()->search()->fields()[1]);
    ASSERT_NE(searchVariable, nullptr);
    // The pointers are compared, so the test fails if the archive writes the typed information
    // twice and restores two separate objects.
    EXPECT_EQ(searchVariable->typedObjectInfo(),
              std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(filterElement)->typedObjectInfo());
}

} // namespace
