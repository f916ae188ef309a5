#pragma once

#include "NQFoundation/ui/NQColor.h"

// The user interface's own values that theme classes answer when a theme
// does not set one. Colours follow the current appearance, asked anew on
// every call. (Names as the host's interface spells them.)
class NQUIKitConstants {
public:
    NQUIKitConstants() = delete;

    // Points.
    static double UIMinimumRecomendedTouchAreaHeight() { return 44.0; }
    static NQColor UIColorDefaultKeyColor();
    static NQColor UITableViewCellDefaultBackgourndColor();
    static NQColor UITableViewHeaderFooterViewDefaultBackgourndColor();
    static NQColor UITableViewCellDefaultHighlightColor();
    static NQColor UITableViewCellDefaultHighlightFromColor();
    static NQColor UITableViewCellDefaultHighlightToColor();
    static NQColor UITableViewCellDefaultSelectedColor();
    static NQColor UITableViewCellDefaultSeparatorColor();
    // A grey, lighter in the dark appearance.
    static NQColor UIColorDefaultTabUnselectedColor();
    // The system's font sizes, in points.
    static double UIFontLabelFontSize() { return 17.0; }
    static double UIFontButtonFontSize() { return 18.0; }
    static double UIFontSmallSystemFontSize() { return 12.0; }
    static double UIFontSystemFontSize() { return 14.0; }
    // Points.
    static double UISwitchWidth() { return 94.0; }
    static double UISwitchHeight() { return 31.0; }
};
