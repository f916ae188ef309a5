#pragma once

#include <cstdint>
#include <string_view>

// What a typed field description is based on.
enum class NQBasedOnType : uint8_t {
    None = 0,
    Attribute = 1,
    Domain = 2,
    StructuredDataType = 3,
    BusinessComponent = 4, // a business component or one of its levels
};

// The based-on kind an object-type identifier names (attribute, domain,
// structured data type, business component); None for any other identifier.
NQBasedOnType NQBasedOnTypeFromObjectId(std::string_view objectTypeIdentifier);
