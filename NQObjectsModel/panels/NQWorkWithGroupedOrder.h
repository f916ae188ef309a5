#pragma once

#include "NQObjectsModel/panels/NQWorkWithOrder.h"

#include <cstdint>
#include <memory>

// An order whose list is grouped by its fields up to an index, with an
// optional data element that describes a group.
class NQWorkWithGroupedOrder : public NQWorkWithOrder {
public:
    NQ_OBJECT_CLASS(NQWorkWithGroupedOrder)

    // The empty object that an archive fills.
    NQWorkWithGroupedOrder() = default;
    // The index kept is the requested one when it names a field, else the
    // last field's (so an order grouped without an index groups by all its
    // fields), and NQWorkWithOrderNotFoundIndex without fields.
    NQWorkWithGroupedOrder(std::optional<std::string> name, Fields fields, bool alphaIndexer,
                           std::shared_ptr<NQEntityDataFieldDescriptor> groupByDescriptionField = nullptr,
                           uint64_t groupByUpToIndex = NQWorkWithOrderNotFoundIndex);

    uint64_t groupByUpToIndex() const { return _groupByUpToIndex; }
    const std::shared_ptr<NQEntityDataFieldDescriptor>& groupByDescriptionField() const {
        return _groupByDescriptionField;
    }

    bool entityListOrderGroupBy() const override { return true; }
    uint64_t entityListOrderGroupByUpToFieldIndex() const override { return _groupByUpToIndex; }
    std::shared_ptr<NQEntityDataFieldDescriptor> entityListOrderGroupByDescriptionField() const override {
        return _groupByDescriptionField;
    }

    // "groupByDescField.nq" (read before the base's fields), the base's fields and "groupByUpToIndex.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint64_t _groupByUpToIndex = NQWorkWithOrderNotFoundIndex;
    std::shared_ptr<NQEntityDataFieldDescriptor> _groupByDescriptionField;
};
