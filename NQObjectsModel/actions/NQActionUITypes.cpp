/*
 * Turns the names that metadata uses for an action's bar priority and image position into enum
 * values. Each function looks the name up in its own table and falls back when there is no name or
 * no match, so a caller gets a value in every case.
 */
#include "NQObjectsModel/actions/NQActionUITypes.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

constexpr NQEnumName<NQActionBarUIPriority> priorityNames[] = {
    {"Normal", NQActionBarUIPriority::Normal},
    {"High", NQActionBarUIPriority::High},
    {"Low", NQActionBarUIPriority::Low},
};

constexpr NQEnumName<NQActionUIImagePosition> imagePositionNames[] = {
    {"Below Text", NQActionUIImagePosition::BelowText},   {"Before Text", NQActionUIImagePosition::BeforeText},
    {"After Text", NQActionUIImagePosition::AfterText},   {"Behind Text", NQActionUIImagePosition::BehindText},
    {"Above Text", NQActionUIImagePosition::AboveText},
};

} // namespace

// The fallback is fixed here: "high" misses the table because of its case and gives Normal.
NQActionBarUIPriority NQActionBarUIPriorityFromString(const std::optional<std::string_view>& name) {
    return name ? NQEnumValueForExactName(priorityNames, *name).value_or(NQActionBarUIPriority::Normal)
                : NQActionBarUIPriority::Normal;
}

// The caller picks the fallback: "before text" with AfterText as `defaultValue` gives AfterText,
// while "Before Text" gives BeforeText.
NQActionUIImagePosition NQActionUIImagePositionFromString(const std::optional<std::string_view>& name,
                                                          NQActionUIImagePosition defaultValue) {
    return name ? NQEnumValueForExactName(imagePositionNames, *name).value_or(defaultValue) : defaultValue;
}
