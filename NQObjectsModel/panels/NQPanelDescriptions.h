#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/datatypes/NQBCListDescription.h"

#include <memory>
#include <string>
#include <vector>

// How the debugging descriptions of panel objects show an object that may
// be none, and a list of objects.

inline std::string NQPanelObjectDescription(const std::shared_ptr<const NQObject>& object) {
    return object ? object->description() : "(null)";
}

template <typename List> std::string NQPanelListDescription(const List& objects) {
    std::vector<std::string> items;
    items.reserve(objects.size());
    for (const auto& object : objects) {
        items.push_back(NQPanelObjectDescription(object));
    }
    return NQBCListDescription(items);
}
