#pragma once

#include <cstdint>

// How a view lays out its content (the platform's numbering).
enum class NQSemanticContentAttribute : uint8_t {
    Unspecified = 0,
    Playback = 1,
    Spatial = 2,
    ForceLeftToRight = 3,
    ForceRightToLeft = 4,
};

// How a text is aligned (the platform's numbering).
enum class NQTextAlignment : uint8_t {
    Left = 0,
    Center = 1,
    Right = 2,
    Justified = 3,
    Natural = 4,
};

// The appearance the user interface starts from: the layout direction of new
// views and the text alignment of new labels, text fields and text views, and
// the layout direction of the key window. Plain values that the library sets
// and a host reads when it builds its views. They are user-interface state:
// they change on the main thread only (a setter called elsewhere throws
// NQException and changes nothing); they may be read from any thread.
class NQAppearance {
public:
    NQAppearance() = delete;

    static NQSemanticContentAttribute viewSemanticContentAttribute();
    static void setViewSemanticContentAttribute(NQSemanticContentAttribute attribute);

    static NQTextAlignment labelTextAlignment();
    static void setLabelTextAlignment(NQTextAlignment alignment);
    static NQTextAlignment textFieldTextAlignment();
    static void setTextFieldTextAlignment(NQTextAlignment alignment);
    static NQTextAlignment textViewTextAlignment();
    static void setTextViewTextAlignment(NQTextAlignment alignment);

    static NQSemanticContentAttribute keyWindowSemanticContentAttribute();
    static void setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute attribute);

    // Everything unspecified and natural again (main thread only).
    static void reset();
};
