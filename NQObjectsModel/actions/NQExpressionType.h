#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The kind of an expression node, as "@exprType" names it.
enum class NQExpressionType : uint8_t {
    Function = 0,
    Method = 1,
    Property = 2,
    Logic = 3,
    Number = 4,
    Date = 5,
    Boolean = 6,
    String = 7,
    Attribute = 8,
    Variable = 9,
    Arithmetic = 10,
    Control = 11,
    DataType = 12,
    Constructor = 13,
    NQObject = 14,
    Image = 15,
    Domain = 16,
    Collection = 17,
    NQObjectLink = 18,
    StyleClass = 19,
    None = 255,
};

// The kind of an "@exprType" keyword ("function", "method", ..., "styleclass";
// "keyword" is a second name of "string"), compared exactly; None for any
// other text, the empty text and no text.
NQExpressionType NQExpressionTypeFromString(std::optional<std::string_view> text);
// The same with no value where the function answers None.
std::optional<NQExpressionType> NQExpressionTypeFromStringIfAny(std::optional<std::string_view> text);
// The keywords of a kind: one, two for String ("string", "keyword"), none for None.
std::vector<std::string_view> NQExpressionTypeKeywords(NQExpressionType kind);
