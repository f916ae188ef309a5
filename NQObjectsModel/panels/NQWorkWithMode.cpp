/*
 * Converts the text of a panel's mode to its enum value, and that value to the general mode, with
 * Edit folded into Update.
 */
#include "NQObjectsModel/panels/NQWorkWithMode.h"

#include <array>
#include <string_view>
#include <utility>

NQWorkWithMode NQWorkWithModeFromString(std::optional<std::string_view> text) {
    static constexpr std::array<std::pair<std::string_view, NQWorkWithMode>, 5> modes{{
        {"View", NQWorkWithMode::View},
        {"Insert", NQWorkWithMode::Insert},
        {"Update", NQWorkWithMode::Update},
        {"Delete", NQWorkWithMode::Delete},
        {"Edit", NQWorkWithMode::Edit},
    }};
    if (text) {
        for (const auto& [name, mode] : modes) {
            if (*text == name) {
                return mode;
            }
        }
    }
    return NQWorkWithMode::View;
}

NQMode NQModeFromWorkWithMode(NQWorkWithMode mode) {
    // The cast keeps the number, so View, Insert, Update and Delete must have the same values in
    // both enums: Insert stays 2.
    return mode == NQWorkWithMode::Edit ? NQMode::Update : static_cast<NQMode>(mode);
}
