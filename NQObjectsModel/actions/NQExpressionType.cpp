/*
 * Translates between expression keywords and their kinds through one table, searched in order in
 * both directions. Text is compared exactly, so "Number" does not match "number".
 */
#include "NQObjectsModel/actions/NQExpressionType.h"

#include <utility>

namespace {

// Keywords are unique but kinds are not: "string" and "keyword" both give String, so the way back
// from a kind can yield several keywords.
constexpr std::pair<std::string_view, NQExpressionType> keywords[] = {
    {"function", NQExpressionType::Function},
    {"method", NQExpressionType::Method},
    {"property", NQExpressionType::Property},
    {"logic", NQExpressionType::Logic},
    {"number", NQExpressionType::Number},
    {"date", NQExpressionType::Date},
    {"boolean", NQExpressionType::Boolean},
    {"string", NQExpressionType::String},
    {"keyword", NQExpressionType::String},
    {"attribute", NQExpressionType::Attribute},
    {"variable", NQExpressionType::Variable},
    {"arithmetic", NQExpressionType::Arithmetic},
    {"control", NQExpressionType::Control},
    {"datatype", NQExpressionType::DataType},
    {"constructor", NQExpressionType::Constructor},
    {"nqobject", NQExpressionType::NQObject},
    {"image", NQExpressionType::Image},
    {"domain", NQExpressionType::Domain},
    {"collection", NQExpressionType::Collection},
    {"nqobjectlink", NQExpressionType::NQObjectLink},
    {"styleclass", NQExpressionType::StyleClass},
};

} // namespace

// No row maps to None, so None from here means missing or unknown text.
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

// String gives "string" then "keyword", in table order, and None gives an empty vector. The views
// point to string literals, so they stay valid after the call.
std::vector<std::string_view> NQExpressionTypeKeywords(NQExpressionType kind) {
    std::vector<std::string_view> found;
    for (const auto& [keyword, keywordKind] : keywords) {
        if (keywordKind == kind) {
            found.push_back(keyword);
        }
    }
    return found;
}
