#pragma once

#include <memory>
#include <vector>

class NQActionParameterDescriptor;

// An ordered list of action parameters, as the host reads it.
class NQActionParametersDescriptor {
public:
    virtual ~NQActionParametersDescriptor() = default;

    virtual std::vector<std::shared_ptr<NQActionParameterDescriptor>> actionParametersDescriptors() const = 0;
};
