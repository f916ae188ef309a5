#include "NQObjectsModel/actions/NQExpressionType.h"

#include <utility>

namespace {

constexpr std::pair<std::string_view, NQExpressionType> keywords[] = {
#define NQ_EXPRESSION_KIND(keyword, kind, ClassName) {keyword, NQExpressionType::kind},
#include "NQObjectsModel/actions/ExpressionKinds.def"
#undef NQ_EXPRESSION_KIND
};

} // namespace

NQExpressionType NQExpressionTypeFromString(std::optional<std::string_view> text) {
    return NQExpressionTypeFromStringIfAny(text).value_or(NQExpressionType::None);
}

std::optional<NQExpressionType> NQExpressionTypeFromStringIfAny(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    for (const auto& [keyword, kind] : keywords) {
        if (keyword == *text) {
            return kind;
        }
    }
    return std::nullopt;
}
