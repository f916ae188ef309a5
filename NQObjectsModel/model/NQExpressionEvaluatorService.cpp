/*
 * Adapts two of the service's own calls to single-result forms: a value and error pair becomes one
 * result for the completion, and a success flag with two out parameters becomes an optional
 * Resolution. Evaluating and resolving stay in those calls.
 */
#include "NQObjectsModel/model/NQExpressionEvaluatorService.h"

std::shared_ptr<NQCancelableOperation> NQExpressionEvaluatorService::evaluateExpressionValueWithCompletion(
    const std::shared_ptr<NQExpression>& expression, const std::shared_ptr<NQEntityData>& entityData,
    const std::shared_ptr<NQActionHandlerContext>& actionHandlerContext, Completion completion) {
    return evaluateExpressionValue(
        expression, entityData, actionHandlerContext,
        [completion = std::move(completion)](NQValue value, std::optional<NQError> error) {
            // The error decides: when there is one, the value passed beside it is dropped.
            if (error) {
                completion(NQFailure(std::move(*error)));
            } else {
                completion(std::move(value));
            }
        });
}

std::optional<NQExpressionEvaluatorService::Resolution>
NQExpressionEvaluatorService::tryResolveExpressionWithEntityData(
    const std::shared_ptr<NQExpressionWithFieldSpecifierResolver>& expression,
    const std::shared_ptr<NQEntityData>& entityData,
    const std::shared_ptr<NQActionHandlerContext>& actionHandlerContext) {
    Resolution resolution;
    // Success without a root target expression also counts as unresolved; the field specifier is
    // handed on untested.
    if (!tryResolveExpression(expression, &resolution.fieldSpecifier, &resolution.rootTargetExpression,
                              entityData, actionHandlerContext) ||
        !resolution.rootTargetExpression) {
        return std::nullopt;
    }
    return resolution;
}
