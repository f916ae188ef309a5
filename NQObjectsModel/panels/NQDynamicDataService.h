#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQActionParameter;

// A service a data field calls for its lookups, suggestions or hidden
// codes, as the host reads it: its name and the parameters it takes, in order.
class NQDynamicDataService {
public:
    virtual ~NQDynamicDataService() = default;

    virtual std::optional<std::string> dynamicDataServiceName() const = 0;
    virtual const std::vector<std::shared_ptr<NQActionParameter>>& dynamicDataServiceParameters() const = 0;
};
