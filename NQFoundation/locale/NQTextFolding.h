#pragma once

#include <string_view>

// Comparisons of UTF-8 texts that people read as the same word: "Español",
// "espanol" and "ESPAÑOL" are equal. Independent of the process locale.
class NQTextFolding {
public:
    NQTextFolding() = delete;

    // Equal after canonical decomposition, removal of the combining marks and
    // full case folding.
    static bool equalsIgnoringCaseAndDiacritics(std::string_view a, std::string_view b);
};
