/*
 * Turns the name of a rendering mode into its value by comparing it, case included, with a small
 * fixed table, and gives none when no entry matches.
 */
#include "NQObjectsModel/resources/NQImageRenderingMode.h"

#include <array>
#include <utility>

std::optional<NQImageRenderingMode> NQImageRenderingModeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, NQImageRenderingMode>, 3> names = {{
        {"automatic", NQImageRenderingMode::Automatic},
        {"original", NQImageRenderingMode::Original},
        {"template", NQImageRenderingMode::Template},
    }};
    for (const auto& [text, mode] : names) {
        if (text == name) {
            return mode;
        }
    }
    return std::nullopt;
}
