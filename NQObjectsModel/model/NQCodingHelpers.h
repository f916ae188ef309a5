#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NQKeyedUnarchiver;

// An 8-bit code stored as an integer: 0 when the key is absent, none (refused)
// when it holds anything but an integer from 0 to 255.
std::optional<uint8_t> NQDecodeOptionalUInt8(NQKeyedUnarchiver& coder, std::string_view key);

// A text that may be none: none inside when the key is absent or holds no
// object, the text when it holds one; none outside (refused) when it holds
// anything else.
std::optional<std::optional<std::string>> NQDecodeNullableString(NQKeyedUnarchiver& coder,
                                                                 std::string_view key);
