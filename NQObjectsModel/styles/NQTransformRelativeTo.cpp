#include "NQObjectsModel/styles/NQTransformRelativeTo.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, NQTransformRelativeTo>, 3> relativeToWords{{
    {"current", NQTransformRelativeTo::Current},
    {"parent", NQTransformRelativeTo::Parent},
    {"form", NQTransformRelativeTo::Form},
}};

} // namespace

NQTransformRelativeTo NQTransformRelativeToFromString(std::optional<std::string_view> text) {
    return NQTransformRelativeToFromStringWithDefault(text, NQTransformRelativeTo::Current);
}

NQTransformRelativeTo NQTransformRelativeToFromStringWithDefault(std::optional<std::string_view> text,
                                                                 NQTransformRelativeTo defaultValue) {
    if (!text || text->empty()) {
        return defaultValue;
    }
    for (const auto& [word, code] : relativeToWords) {
        if (*text == word) {
            return code;
        }
    }
    return NQTransformRelativeTo::Custom;
}
