#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <memory>
#include <vector>

class NQReadContext;
class NQWorkWithOrder;

// The orders a data provider offers, in metadata order.
class NQWorkWithOrders : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithOrders)

    using Orders = std::vector<std::shared_ptr<NQWorkWithOrder>>;

    NQWorkWithOrders() = default;
    explicit NQWorkWithOrders(Orders orders);

    // The orders of a data item's "orders" metadata (its "order": one order
    // or a list), resolving names against the item's data elements (possibly
    // none); none, without an error, for JSON null or without "order".
    static NQResult<std::shared_ptr<NQWorkWithOrders>>
    workWithOrdersFromMetadata(NQReadContext& context, const NQValue& metadata,
                               const NQDataElementsByName* dataElementsByName);

    const Orders& orders() const { return _orders; }

    // "orders.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Orders _orders;
};
