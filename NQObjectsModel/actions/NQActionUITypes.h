#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Where an action's image sits against its caption.
enum class NQActionUIImagePosition : uint8_t {
    AboveText = 0,
    BelowText = 1,
    BeforeText = 2,
    AfterText = 3,
    BehindText = 4,
};

// How early an action keeps its place in a crowded action bar.
enum class NQActionBarUIPriority : uint8_t {
    Low = 1,
    Normal = 2,
    High = 4,
};

// How an action-bar item is placed: by its priority, or by an alignment of its own.
enum class NQActionBarUIPositionType : uint8_t {
    PriorityBased = 0,
    Custom = 1,
};

// "Low", "Normal" or "High", with that case; Normal for any other name or none.
NQActionBarUIPriority NQActionBarUIPriorityFromString(const std::optional<std::string_view>& name);

// "Above Text", "Below Text", "Before Text", "After Text" or "Behind Text",
// with that case; `defaultValue` for any other name or none.
NQActionUIImagePosition NQActionUIImagePositionFromString(const std::optional<std::string_view>& name,
                                                          NQActionUIImagePosition defaultValue);
