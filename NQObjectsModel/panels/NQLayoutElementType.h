#pragma once

#include <cstdint>

// The kind of a layout element, as the host tells them apart.
enum class NQLayoutElementType : uint8_t {
    Table = 0,
    Row = 1,
    Cell = 2,
    Tabs = 3,
    Group = 4,
    Data = 5,
    Action = 6,
    TextBlock = 7,
    Image = 8,
    Content = 9,
    Grid = 10,
    UserControl = 11,
    ComponentContainer = 12,
};
