#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class NQEventType : uint8_t {
    Plain = 0,
    ExternalObject = 1,
    Subroutine = 2,
};

// "ExternalObject" and "Subroutine", compared exactly; the default for no
// name, the empty name and any other name.
NQEventType NQEventTypeFromStringWithDefault(std::optional<std::string_view> name, NQEventType defaultType);
NQEventType NQEventTypeFromString(std::optional<std::string_view> name);
