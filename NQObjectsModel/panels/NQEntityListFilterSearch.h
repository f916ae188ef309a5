#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQEntityListFilterSearchField;

// The search of a list, as the host reads it: the fields searched together
// and how.
class NQEntityListFilterSearch {
public:
    virtual ~NQEntityListFilterSearch() = default;

    virtual std::vector<std::shared_ptr<NQEntityListFilterSearchField>>
    entityListFilterSearchFields() const = 0;
    // 1 when the text must begin the field, 0 when it may stand anywhere in it.
    virtual uint8_t entityListFilterSearchOperator() const = 0;
    virtual bool entityListFilterSearchCaseSensitive() const = 0;
    // In the current language; none without a caption.
    virtual std::optional<std::string> entityListFilterSearchCaption() const = 0;
    virtual bool entityListFilterSearchAllowIndividualField() const = 0;
    virtual bool entityListFilterSearchAlwaysVisible() const = 0;
    // 1 when the search follows the order's break-by, else 0.
    virtual uint8_t entityListFilterSearchBreakByBehavior() const = 0;
};
