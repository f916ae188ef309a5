#include "NQObjectsModel/actions/NQWorkWithCollectionExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithCollectionExpression)

NQResult<std::shared_ptr<NQActionParameters>>
NQWorkWithCollectionExpression::parseExpressionParameters(const NQValue& element,
                                                          NQExpressionReadContext& context) {
    const NQValue items = NQUtilities::arrayFromObject(element["parameter"]);
    if (items.isAbsent()) {
        return NQFailure(invalidMetadataError());
    }
    std::vector<std::shared_ptr<NQActionParameter>> parameters;
    parameters.reserve(items.size());
    for (const NQValue& item : items.items()) {
        auto node = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(
            item.isDictionary() ? item : NQValue::absent(), context));
        parameters.push_back(NQActionParameter::actionParameterWithExpression(std::move(node)));
    }
    return std::make_shared<NQActionParameters>(std::move(parameters));
}

std::optional<NQError> NQWorkWithCollectionExpression::readMetadata(const NQValue& element,
                                                                    NQExpressionReadContext& context) {
    if (auto error = NQWorkWithExpressionWithParameters::readMetadata(element, context)) {
        return error;
    }
    if (!expressionDataType() || !expressionDataType()->isCollection()) {
        return invalidMetadataError();
    }
    return std::nullopt;
}
