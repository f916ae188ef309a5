#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Direction of a parameter. InOut, the platform's default direction, is 0 so
// that metadata without a direction reads as it.
enum class NQParameterKind : uint8_t {
    InOut = 0,
    In = 1,
    Out = 2,
};

// "inout", "in" or "out", without regard to case; any other text gives InOut.
NQParameterKind NQParameterKindFromString(std::string_view text);
// "inout", "in", "out", or the decimal code of another value.
std::string NSStringFromNQParameterKind(NQParameterKind kind);
