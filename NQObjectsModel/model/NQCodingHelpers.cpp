#include "NQObjectsModel/model/NQCodingHelpers.h"

#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <limits>

std::optional<uint8_t> NQDecodeOptionalUInt8(NQKeyedUnarchiver& coder, std::string_view key) {
    if (!coder.containsValueForKey(key)) {
        return 0;
    }
    auto value = coder.decodeInt64(key);
    if (!value || *value < 0 || *value > std::numeric_limits<uint8_t>::max()) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(*value);
}

std::optional<std::optional<std::string>> NQDecodeNullableString(NQKeyedUnarchiver& coder,
                                                                 std::string_view key) {
    NQValue value = coder.decodeValue(key);
    if (value.isAbsent() || value.isNull()) {
        return std::optional<std::string>();
    }
    if (auto text = value.asString()) {
        return std::optional<std::string>(std::string(*text));
    }
    return std::nullopt;
}
