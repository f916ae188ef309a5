/*
 * Looks up the reader registered for an element's "@exprType" keyword and runs it. The public
 * entry sets up a fresh context and joins the path that nested reads use, so both follow the same
 * checks.
 */
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

#include "NQObjectsModel/actions/NQWorkWithExpression.h"
#include "NQObjectsModel/model/NQReadContext.h"

namespace {

constexpr std::string_view kindMetadataKey = "@exprType";

} // namespace

NQResult<std::shared_ptr<NQExpression>>
NQWorkWithExpressionFactory::workWithExpressionFromMetadata(const NQValue& element,
                                                            const NQDataElementsByName* dataElementsByName) {
    NQReadContext context;
    // Held through the read, so that name lookups see these data elements.
    auto elements = context.usingDataElements(dataElementsByName);
    return workWithExpression(context, element);
}

NQResult<std::shared_ptr<NQExpression>>
NQWorkWithExpressionFactory::workWithExpression(NQReadContext& context, const NQValue& element) {
    auto keyword =
        element.isDictionary() && !element.empty() ? element[kindMetadataKey].asString() : std::nullopt;
    auto read = keyword ? Kinds::registry().find(*keyword) : std::nullopt;
    // The path grows with each nested child, so this bounds the recursion.
    if (!read || context.pathLength() > maximumNesting) {
        return NQFailure(NQWorkWithExpression::invalidMetadataError(context));
    }
    return std::shared_ptr<NQExpression>(NQ_TRY((*read)(context, element)));
}
