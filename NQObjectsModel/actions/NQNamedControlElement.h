#pragma once

#include <string>

// Anything that names a control of the panel.
class NQNamedControlElement {
public:
    virtual ~NQNamedControlElement() = default;

    virtual std::string controlName() const = 0;
};
