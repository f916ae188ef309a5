#pragma once

#include <optional>
#include <string>

class NQObject;

// An element of the user interface (such as a bar item) that stands for a
// control of the application's metadata and carries its name.
class NQNamedControlElement {
public:
    virtual ~NQNamedControlElement() = default;

    virtual std::string controlName() const = 0;

    // The control name of an element that answers this interface; none for
    // any other element and for none.
    static std::optional<std::string> controlNameOfElement(const NQObject* element);
};
