#pragma once

#include <string_view>

// Whether a name can be used as one file or folder name that stays in its
// folder: not empty, not "." or "..", and without "/", "\" or NUL.
inline bool NQIsSinglePathSegment(std::string_view text) {
    return !text.empty() && text != "." && text != ".." &&
           text.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
