#pragma once

#include <cstdint>

// Kind of a field descriptor.
enum class NQEntityDataFieldType : uint8_t {
    Attribute = 0,
    Variable = 1,
    SubLevel = 2, // a collection sub-level standing as a field
};
