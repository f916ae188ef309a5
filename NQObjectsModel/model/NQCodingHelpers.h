#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class NQKeyedUnarchiver;

// An 8-bit code stored as an integer: 0 when the key is absent, none (refused)
// when it holds anything but an integer from 0 to 255.
std::optional<uint8_t> NQDecodeOptionalUInt8(NQKeyedUnarchiver& coder, std::string_view key);
