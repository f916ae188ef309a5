#pragma once

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// An 8-bit code stored as an integer: 0 when the key is absent, none (refused)
// when it holds anything but an integer from 0 to 255.
std::optional<uint8_t> NQDecodeOptionalUInt8(NQKeyedUnarchiver& coder, std::string_view key);

// A text that may be none: none inside when the key is absent or holds no
// object, the text when it holds one; none outside (refused) when it holds
// anything else.
std::optional<std::optional<std::string>> NQDecodeNullableString(NQKeyedUnarchiver& coder,
                                                                 std::string_view key);

// A text a model keeps as a shared value (NQSharedValues::text), written
// as encodeString writes the text it holds (none for any other value), from
// the value itself rather than a copy of its text.
void NQEncodeKeptText(NQKeyedArchiver& coder, const NQValue& kept, std::string_view key);

// An object that may be none: none inside when the key is absent or refers
// to no object; none outside (refused) when it holds anything but an object
// of class T (T may be an interface the object answers).
template <typename T>
std::optional<std::shared_ptr<T>> NQDecodeOptionalObject(NQKeyedUnarchiver& coder, std::string_view key) {
    using Kind = NQKeyedUnarchiver::Reference::Kind;
    NQKeyedUnarchiver::Reference reference = coder.decodeReference(key);
    if (reference.kind == Kind::Absent || reference.kind == Kind::None) {
        return std::shared_ptr<T>();
    }
    auto object = coder.objectOfClass<T>(std::move(reference.object));
    return object ? std::optional(std::move(object)) : std::nullopt;
}
