#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

#include "NQObjectsModel/actions/NQExpressionKinds.h"
#include "NQObjectsModel/actions/NQExpressionReadContext.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

namespace {

constexpr std::string_view kindMetadataKey = "@exprType";

} // namespace

NQResult<std::shared_ptr<NQExpression>>
NQWorkWithExpressionFactory::workWithExpressionFromMetadata(const NQValue& element,
                                                            const NQDataElementsByName* dataElementsByName) {
    NQExpressionReadContext context(dataElementsByName);
    return workWithExpression(element, context);
}

NQResult<std::shared_ptr<NQExpression>>
NQWorkWithExpressionFactory::workWithExpression(const NQValue& element, NQExpressionReadContext& context) {
    if (!element.isDictionary() || element.empty()) {
        return NQFailure(NQWorkWithExpression::invalidMetadataError());
    }
    auto keyword = element[kindMetadataKey].asString();
    auto makeNode = keyword ? NQExpressionKinds::makerForKeyword(*keyword) : nullptr;
    if (!makeNode) {
        return NQFailure(NQWorkWithExpression::invalidMetadataError());
    }
    NQExpressionReadContext::Nesting nesting(context);
    if (nesting.isTooDeep()) {
        return NQFailure(NQWorkWithExpression::invalidMetadataError());
    }
    std::shared_ptr<NQWorkWithExpression> node = makeNode();
    if (auto error = node->readMetadata(element, context)) {
        return NQFailure(std::move(*error));
    }
    return std::static_pointer_cast<NQExpression>(node);
}
