#pragma once

#include <string_view>
#include <vector>

// The pieces of a text between every occurrence of a separator, in order,
// empty pieces kept ("a;;b" gives "a", "", "b"; "" gives one empty piece).
inline std::vector<std::string_view> NQComponentsSeparatedByCharacter(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
