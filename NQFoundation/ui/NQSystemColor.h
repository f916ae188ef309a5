#pragma once

#include "NQFoundation/ui/NQColor.h"

// The platform's named colours, each in the shade of the current appearance
// (NQDevice's dark appearance), asked anew on every call.
class NQSystemColor {
public:
    NQSystemColor() = delete;

    // Primary text.
    static NQColor labelColor();
    // The invitation text of an empty field.
    static NQColor placeholderTextColor();
    static NQColor systemBlueColor();
    // The background of a screen and of a table cell.
    static NQColor systemBackgroundColor();
    static NQColor systemGray4Color();
    static NQColor systemGray5Color();
    // A thin line that lets what is below show through.
    static NQColor separatorColor();
    static NQColor opaqueSeparatorColor();
};
