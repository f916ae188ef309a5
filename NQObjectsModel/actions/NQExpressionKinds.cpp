/*
 * Finds the function that makes an empty expression node for a keyword. The table is generated
 * from ExpressionKinds.def, and each row points to an instance of makeNode, so a lookup creates
 * nothing until the caller calls the result.
 */
#include "NQObjectsModel/actions/NQExpressionKinds.h"

#include "NQObjectsModel/actions/NQWorkWithArithmeticExpression.h"
#include "NQObjectsModel/actions/NQWorkWithAttributeExpression.h"
#include "NQObjectsModel/actions/NQWorkWithBooleanExpression.h"
#include "NQObjectsModel/actions/NQWorkWithCollectionExpression.h"
#include "NQObjectsModel/actions/NQWorkWithConstructorExpression.h"
#include "NQObjectsModel/actions/NQWorkWithControlExpression.h"
#include "NQObjectsModel/actions/NQWorkWithDataTypeExpression.h"
#include "NQObjectsModel/actions/NQWorkWithDateExpression.h"
#include "NQObjectsModel/actions/NQWorkWithDomainExpression.h"
#include "NQObjectsModel/actions/NQWorkWithFunctionExpression.h"
#include "NQObjectsModel/actions/NQWorkWithImageExpression.h"
#include "NQObjectsModel/actions/NQWorkWithLogicExpression.h"
#include "NQObjectsModel/actions/NQWorkWithMethodExpression.h"
#include "NQObjectsModel/actions/NQWorkWithNQObjectExpression.h"
#include "NQObjectsModel/actions/NQWorkWithNQObjectLinkExpression.h"
#include "NQObjectsModel/actions/NQWorkWithNumberExpression.h"
#include "NQObjectsModel/actions/NQWorkWithPropertyExpression.h"
#include "NQObjectsModel/actions/NQWorkWithStringExpression.h"
#include "NQObjectsModel/actions/NQWorkWithStyleClassExpression.h"
#include "NQObjectsModel/actions/NQWorkWithVariableExpression.h"

#include <utility>

namespace {

// Returns the base pointer for every node class, which gives all instances the one signature that
// Maker requires.
template <typename Node> std::shared_ptr<NQWorkWithExpression> makeNode() {
    return std::make_shared<Node>();
}

// Each entry of the .def file expands to one row, with its kind argument unused here. makeNode
// needs the complete class, so an entry added there also needs its header included above.
constexpr std::pair<std::string_view, NQExpressionKinds::Maker> makers[] = {
#define NQ_EXPRESSION_KIND(keyword, kind, ClassName) {keyword, &makeNode<ClassName>},
#include "NQObjectsModel/actions/ExpressionKinds.def"
#undef NQ_EXPRESSION_KIND
};

} // namespace

NQExpressionKinds::Maker NQExpressionKinds::makerForKeyword(std::string_view keyword) {
    for (const auto& [name, maker] : makers) {
        if (name == keyword) {
            return maker;
        }
    }
    // Null means an unknown keyword, so callers must test the result before calling it.
    return nullptr;
}
