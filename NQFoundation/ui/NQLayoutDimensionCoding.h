#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"

#include <optional>
#include <string_view>

class NQKeyedArchiver;
class NQKeyedUnarchiver;

// A layout dimension travels in archives as a block of 16 bytes: the value as
// a little-endian IEEE double, the unit code, then 7 zero bytes. The block is
// written field by field, so no padding of the platform's record leaks into it.
void NQEncodeLayoutDimension(NQKeyedArchiver& coder, _nqLayoutDimension dimension, std::string_view key);

// The dimension under `key`: none inside when the key is absent; none outside
// (the archive is refused) when it holds anything but a block of 16 bytes
// with a known unit code.
std::optional<std::optional<_nqLayoutDimension>> NQDecodeLayoutDimension(NQKeyedUnarchiver& coder,
                                                                         std::string_view key);
