#pragma once

#include <memory>
#include <vector>

class NQEntityListFilterAdvancedField;

// The advanced filter of a list, as the host reads it.
class NQEntityListFilterAdvanced {
public:
    virtual ~NQEntityListFilterAdvanced() = default;

    virtual std::vector<std::shared_ptr<NQEntityListFilterAdvancedField>>
    entityListFilterAdvancedFields() const = 0;
};
