/*
 * Reads the set of orders of a data provider from metadata and archives it as one array. Entries
 * are handed one by one to NQWorkWithOrder, which may return a plain or a grouped order, and the
 * first failure ends the read.
 */
#include "NQObjectsModel/panels/NQWorkWithOrders.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQReadItems.h"
#include "NQObjectsModel/panels/NQWorkWithOrder.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithOrders)

namespace {
constexpr std::string_view ordersKey = "orders.nq";
} // namespace

NQWorkWithOrders::NQWorkWithOrders(Orders orders) : _orders(std::move(orders)) {}

NQResult<std::shared_ptr<NQWorkWithOrders>>
NQWorkWithOrders::workWithOrdersFromMetadata(NQReadContext& context, const NQValue& metadata,
                                             const NQDataElementsByName* dataElementsByName) {
    // Null metadata means that there are no orders, which is a success with a null result.
    if (metadata.isNull()) {
        return nullptr;
    }
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected orders metadata to be a JSON object."));
    }
    const NQValue items = NQUtilities::arrayFromObject(metadata["order"]);
    // An object without "order" also gives null, but an "order" that yields no entries fails
    // below. A set made from metadata therefore holds at least one order.
    if (items.isAbsent()) {
        return nullptr;
    }
    Orders orders = NQ_TRY(
        NQReadItems<NQWorkWithOrder>(context, "order", items, [&](NQReadContext& inner, const NQValue& item) {
            return NQWorkWithOrder::workWithOrderFromMetadata(inner, item, dataElementsByName);
        }));
    if (orders.empty()) {
        return NQFailure(context.error(metadata, "Could not find any orders in orders metadata"));
    }
    return std::make_shared<NQWorkWithOrders>(std::move(orders));
}

void NQWorkWithOrders::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_orders, ordersKey);
}

bool NQWorkWithOrders::initWithCoder(NQKeyedUnarchiver& coder) {
    auto orders = coder.decodeObjectArray<NQWorkWithOrder>(ordersKey);
    // The array is required; without it decoding fails and _orders keeps what it had.
    if (!orders) {
        return false;
    }
    _orders = std::move(*orders);
    return true;
}
