/*
 * Splits object references by position, not by searching for a separator, so names may hold dashes
 * themselves. The string_view form of parseObjectTypeAndName does the checking and cutting. The
 * other parse functions go through it, then map or compare the identifier, and pass its refusal on
 * as an empty optional.
 */
#include "NQFoundation/utilities/NQObjectHelper.h"

#include <cstddef>

namespace {

constexpr std::size_t identifierLength = 36;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Reads the first 36 characters without a length check, so the text must hold at least that many;
// what follows them is not looked at.
bool isIdentifier(std::string_view text) {
    for (std::size_t i = 0; i < identifierLength; ++i) {
        const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (dashPlace ? text[i] != '-' : !isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<NQObjectTypeAndName> NQObjectHelper::parseObjectTypeAndName(std::string_view reference) {
    // At least 38 characters: 36 of identifier, the separator at index 36 and one of name. The
    // size is tested first because isIdentifier relies on it.
    if (reference.size() < identifierLength + 2 || !isIdentifier(reference)) {
        return std::nullopt;
    }
    return NQObjectTypeAndName{std::string(reference.substr(0, identifierLength)),
                               std::string(reference.substr(identifierLength + 1))};
}

std::optional<NQObjectTypeAndName> NQObjectHelper::parseObjectTypeAndName(const NQValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    return parseObjectTypeAndName(value.stringView());
}

std::optional<NQObjectTypeEnumAndName> NQObjectHelper::parseObjectTypeEnumAndName(std::string_view reference) {
    auto parsed = parseObjectTypeAndName(reference);
    if (!parsed) {
        return std::nullopt;
    }
    auto objectType = NQObjectTypeFromIdentifier(parsed->objectType);
    if (!objectType) {
        return std::nullopt;
    }
    return NQObjectTypeEnumAndName{*objectType, std::move(parsed->objectName)};
}

std::optional<NQObjectTypeEnumAndName> NQObjectHelper::parseObjectTypeEnumAndName(const NQValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    return parseObjectTypeEnumAndName(value.stringView());
}

std::optional<std::string> NQObjectHelper::parseObjectNameOfType(std::string_view objectTypeIdentifier,
                                                                 const NQValue& value) {
    auto parsed = parseObjectTypeAndName(value);
    // The comparison is by exact text, so an identifier whose hex digits differ in letter case is
    // another type here.
    if (!parsed || parsed->objectType != objectTypeIdentifier) {
        return std::nullopt;
    }
    return std::move(parsed->objectName);
}

std::optional<std::string> NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType objectType, const NQValue& value) {
    auto identifier = NQObjectTypeIdentifierForType(objectType);
    if (!identifier) {
        return std::nullopt;
    }
    return parseObjectNameOfType(*identifier, value);
}
