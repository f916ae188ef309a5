#pragma once

#include <cstdint>

// The kind code a theme class answers. Codes are shared by some kinds (the
// container base and the table, the menu and its items, the horizontal line
// and the animation; the root, the base and the form all answer None), so a
// code never tells a kind apart: kinds are dispatched and archived by class.
enum class NQThemeClassType : uint16_t {
    None = 0,
    Attribute = 100,
    AttributeTitle = 101,
    AttributeSubtitle = 102,
    AttributeReadOnly = 103,
    List = 200,
    ListListWorkWith = 201,
    ListListLevel = 202,
    ListItem = 300,
    ListItemEvenItem = 301,
    ListItemOddItem = 302,
    Label = 400,
    LabelTitle = 401,
    LabelSubtitle = 402,
    Image = 500,
    Button = 600,
    Tab = 700,
    TabPage = 800,
    TabPageSelected = 801,
    TabPageUnselected = 802,
    Table = 900,
    Group = 1000,
    Application = 1100,
    GroupSeparator = 1200,
    ApplicationBars = 1300,
    Dashboard = 1400,
    DashboardOption = 1400,
    HorizontalSeparator = 1500,
    Animation = 1500,
    Progress = 1600,
};
