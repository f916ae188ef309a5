#pragma once

#include <string>
#include <vector>

// A list as the business-component descriptions show it, one item a line:
// "(\n    A,\n    B\n)".
inline std::string NQBCListDescription(const std::vector<std::string>& items) {
    std::string text = "(";
    for (std::size_t index = 0; index < items.size(); ++index) {
        text += (index == 0 ? "\n    " : ",\n    ") + items[index];
    }
    return text + "\n)";
}

// The list of objects shown so, each by its description.
template <typename List> std::string NQBCListDescriptionOf(const List& objects) {
    std::vector<std::string> items;
    items.reserve(objects.size());
    for (const auto& object : objects) {
        items.push_back(object->description());
    }
    return NQBCListDescription(items);
}
