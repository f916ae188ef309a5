#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQEntityDataFieldDescriptor;
class NQEntityListOrderField;

// The group-key index of an order that groups by nothing: the largest signed 64-bit value.
inline constexpr uint64_t NQWorkWithOrderNotFoundIndex = INT64_MAX;

// One order a list offers, as the host reads it: its fields, whether the list
// is grouped by a leading part of them, and whether it shows an alphabetic index.
class NQEntityListOrder {
public:
    virtual ~NQEntityListOrder() = default;

    virtual std::vector<std::shared_ptr<NQEntityListOrderField>> entityListOrderFields() const = 0;
    virtual bool entityListOrderGroupBy() const = 0;
    // The index of the last field of the group key; NQWorkWithOrderNotFoundIndex when not grouped.
    virtual uint64_t entityListOrderGroupByUpToFieldIndex() const = 0;
    // The data element that describes a group, or none.
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> entityListOrderGroupByDescriptionField() const = 0;
    virtual bool entityListOrderAlphaIndexerEnabled() const = 0;
    // The order's name; none when the order does not say.
    virtual std::optional<std::string> entityListOrderName() const { return std::nullopt; }
};
