#pragma once

#include <memory>
#include <string_view>

class NQWorkWithExpression;

// The kinds of expression nodes the factory makes, by "@exprType" keyword (ExpressionKinds.def).
class NQExpressionKinds {
public:
    NQExpressionKinds() = delete;

    using Maker = std::shared_ptr<NQWorkWithExpression> (*)();

    // The maker of a new empty node of the keyword's kind, compared exactly; none for any other text.
    static Maker makerForKeyword(std::string_view keyword);
};
