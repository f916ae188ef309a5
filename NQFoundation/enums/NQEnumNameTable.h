#pragma once

#include "NQFoundation/text/NQString.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The names of an enumeration, for its parser and its printer. Several names
// may share a value; the first one listed is the value's canonical name.
// Names match without regard to case, or exactly where a parser says so.
template <typename E> struct NQEnumName {
    std::string_view name;
    E value;
};

template <typename E, std::size_t N>
std::optional<E> NQEnumValueForName(const NQEnumName<E> (&table)[N], std::string_view name) {
    for (const auto& entry : table) {
        if (NQString::equalsIgnoringCase(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
std::optional<E> NQEnumValueForExactName(const NQEnumName<E> (&table)[N], std::string_view name) {
    for (const auto& entry : table) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The canonical name, or the decimal code of a value without a name.
template <typename E, std::size_t N> std::string NQEnumNameForValue(const NQEnumName<E> (&table)[N], E value) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<unsigned>(value));
}
