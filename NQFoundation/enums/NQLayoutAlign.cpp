/*
 * Turns metadata values into alignments through two name tables and one shared template, which
 * gives Default for a value that is not a string or names no alignment.
 */
#include "NQFoundation/enums/NQLayoutAlign.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

constexpr NQEnumName<NQHorizontalAlign> horizontalAlignNames[] = {
    {"Default", NQHorizontalAlign::Default},
    {"Left", NQHorizontalAlign::Left},
    {"Center", NQHorizontalAlign::Center},
    {"Right", NQHorizontalAlign::Right},
};

// Two entries share Middle, so "Center" is accepted vertically too; "Middle" comes first and stays
// the canonical name.
constexpr NQEnumName<NQVerticalAlign> verticalAlignNames[] = {
    {"Default", NQVerticalAlign::Default}, {"Top", NQVerticalAlign::Top},
    {"Middle", NQVerticalAlign::Middle},   {"Center", NQVerticalAlign::Middle},
    {"Bottom", NQVerticalAlign::Bottom},
};

// The string check comes first, so stringView is asked only of string values.
template <typename E, std::size_t N> E alignFromValue(const NQEnumName<E> (&names)[N], const NQValue& value) {
    return value.isString() ? NQEnumValueForName(names, value.stringView()).value_or(E::Default) : E::Default;
}

} // namespace

NQHorizontalAlign NQHorizontalAlignFromValue(const NQValue& value) {
    return alignFromValue(horizontalAlignNames, value);
}

NQVerticalAlign NQVerticalAlignFromValue(const NQValue& value) {
    return alignFromValue(verticalAlignNames, value);
}
