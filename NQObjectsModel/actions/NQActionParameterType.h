#pragma once

#include <cstdint>

// The kind of an action parameter.
enum class NQActionParameterType : uint8_t {
    Attribute = 0,
    Variable = 1,
    Constant = 2,
    Expression = 3,
    // What the classifier answers for no text or the empty text.
    None = 255,
};
