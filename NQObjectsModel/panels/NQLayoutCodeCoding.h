#pragma once

#include <cstdint>
#include <string_view>

class NQKeyedUnarchiver;

// An 8-bit code archived as an integer: an absent key leaves `code`
// unchanged; a value outside 0...255 refuses the archive (false) rather
// than being cut to 8 bits.
bool NQDecodeLayoutCode(NQKeyedUnarchiver& coder, std::string_view key, uint8_t& code);
