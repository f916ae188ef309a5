/*
 * Reads and writes single archive fields, keeping a missing value apart from a malformed one: the
 * decoders answer a default or an inner none for the first and an empty outer optional for the
 * second.
 */
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <limits>

std::optional<uint8_t> NQDecodeOptionalUInt8(NQKeyedUnarchiver& coder, std::string_view key) {
    if (!coder.containsValueForKey(key)) {
        return 0;
    }
    auto value = coder.decodeInt64(key);
    // The range is checked on the 64-bit integer before narrowing: 255 passes, while 256 is
    // refused instead of wrapping to 0 in the cast.
    if (!value || *value < 0 || *value > std::numeric_limits<uint8_t>::max()) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(*value);
}

void NQEncodeKeptText(NQKeyedArchiver& coder, const NQValue& kept, std::string_view key) {
    // A string value is written as its text's string object, and none as
    // the null reference: what encodeString writes for the text and for none.
    if (kept.isString()) {
        coder.encodeValue(kept, key);
    } else {
        coder.encodeObject(nullptr, key);
    }
}

std::optional<std::optional<std::string>> NQDecodeNullableString(NQKeyedUnarchiver& coder,
                                                                 std::string_view key) {
    using Kind = NQKeyedUnarchiver::Reference::Kind;
    NQKeyedUnarchiver::Reference reference = coder.decodeReference(key);
    if (reference.kind == Kind::Absent || reference.kind == Kind::None) {
        // An engaged outer optional around an empty inner one: the read succeeded and there is no
        // text.
        return std::optional<std::string>();
    }
    if (reference.kind == Kind::Text) {
        return std::optional<std::string>(std::string(reference.text));
    }
    return std::nullopt;
}
