#pragma once

#include <cstdint>

enum class NQLayoutElementTextFormat : uint8_t {
    Plain = 0,
    HTML = 1,
};

// An element that shows a text in a format.
class NQLayoutElementWithText {
public:
    virtual ~NQLayoutElementWithText() = default;

    virtual NQLayoutElementTextFormat layoutElementTextFormat() const = 0;
};
