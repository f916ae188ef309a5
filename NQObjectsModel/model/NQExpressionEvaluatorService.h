#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NQActionHandlerContext;
class NQCancelableOperation;
class NQEntityData;
class NQExpression;
class NQExpressionWithFieldSpecifierResolver;

// The host's evaluation of the expression trees the library reads; the host
// registers it with NQObjectsModelServices. The entity data and the action
// context may be none.
class NQExpressionEvaluatorService {
public:
    virtual ~NQExpressionEvaluatorService() = default;

    // The value (absent for none) or the error goes to the completion, once.
    using CompletionWithError = std::function<void(NQValue value, std::optional<NQError> error)>;
    // Evaluates the expression; answers what cancels the evaluation, or none.
    virtual std::shared_ptr<NQCancelableOperation>
    evaluateExpressionValue(const std::shared_ptr<NQExpression>& expression,
                            const std::shared_ptr<NQEntityData>& entityData,
                            const std::shared_ptr<NQActionHandlerContext>& actionHandlerContext,
                            CompletionWithError completionWithError) = 0;
    // Whether the expression resolves, under that data, to a root target and
    // a field specifier, which then go to the out-parameters (each may be none).
    virtual bool
    tryResolveExpression(const std::shared_ptr<NQExpressionWithFieldSpecifierResolver>& expression,
                         std::optional<std::string>* fieldSpecifier,
                         std::shared_ptr<NQExpression>* rootTargetExpression,
                         const std::shared_ptr<NQEntityData>& entityData,
                         const std::shared_ptr<NQActionHandlerContext>& actionHandlerContext) = 0;

    // ---- Conveniences over the two operations ----

    // The same evaluation, with one result for the completion: the error when
    // the service reports one, else the value (which may be absent).
    using Completion = std::function<void(NQResult<NQValue> result)>;
    std::shared_ptr<NQCancelableOperation> evaluateExpressionValueWithCompletion(
        const std::shared_ptr<NQExpression>& expression, const std::shared_ptr<NQEntityData>& entityData,
        const std::shared_ptr<NQActionHandlerContext>& actionHandlerContext, Completion completion);
    // The root target and the field specifier the expression resolves to;
    // none when it does not resolve, or the service leaves the root target unset.
    struct Resolution {
        std::shared_ptr<NQExpression> rootTargetExpression;
        std::optional<std::string> fieldSpecifier;
    };
    std::optional<Resolution> tryResolveExpressionWithEntityData(
        const std::shared_ptr<NQExpressionWithFieldSpecifierResolver>& expression,
        const std::shared_ptr<NQEntityData>& entityData,
        const std::shared_ptr<NQActionHandlerContext>& actionHandlerContext);
};
