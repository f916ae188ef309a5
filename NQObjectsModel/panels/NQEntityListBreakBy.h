#pragma once

#include <memory>
#include <vector>

class NQEntityListBreakByField;

// How a list is broken into groups, as the host reads it.
class NQEntityListBreakBy {
public:
    virtual ~NQEntityListBreakBy() = default;

    virtual std::vector<std::shared_ptr<NQEntityListBreakByField>> entityListBreakByFields() const = 0;
    // The field that describes a group, or none.
    virtual std::shared_ptr<NQEntityListBreakByField> entityListBreakByDescriptionField() const = 0;
};
