/*
 * Reads a collection literal by turning each item into an expression node wrapped as an action
 * parameter. The metadata reader then checks the declared data type, which has to be a collection.
 */
#include "NQObjectsModel/actions/NQWorkWithCollectionExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/model/NQReadContext.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithCollectionExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithCollectionExpression)

namespace {

constexpr std::string_view itemsMetadataKey = "parameter";

} // namespace

NQResult<std::shared_ptr<NQActionParameters>>
NQWorkWithCollectionExpression::parseExpressionParameters(NQReadContext& context, const NQValue& element) {
    const NQValue& value = element[itemsMetadataKey];
    const NQValue items = NQUtilities::arrayFromObject(value);
    // Only a missing list fails here; an empty array is present, passes this test and ends as an
    // empty parameter list.
    if (items.isAbsent()) {
        return NQFailure(invalidMetadataError(context));
    }
    // Stays in scope until the method returns, so the items are read with the context positioned
    // at the "parameter" key.
    auto inItems = context.at(itemsMetadataKey);
    std::vector<std::shared_ptr<NQActionParameter>> parameters;
    parameters.reserve(items.size());
    auto readItem = [&](const NQValue& item) -> std::optional<NQError> {
        // An item that is no dictionary goes to the factory as absent metadata, leaving the
        // outcome to it. A failure leaves the lambda at once, before the item is appended.
        auto node = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(
            context, item.isDictionary() ? item : NQValue::absent()));
        parameters.push_back(NQActionParameter::actionParameterWithExpression(std::move(node)));
        return std::nullopt;
    };
    // A single item stands for a list of one: it has no index.
    NQ_TRY_VOID(value.isArray() ? context.forEach(items, readItem) : readItem(value));
    return std::make_shared<NQActionParameters>(std::move(parameters));
}

std::optional<NQError> NQWorkWithCollectionExpression::readMetadata(NQReadContext& context,
                                                                    const NQValue& element) {
    if (auto error = NQWorkWithExpressionWithParameters::readMetadata(context, element)) {
        return error;
    }
    // Checked after the base reader because the data type is not known before it has run; a null
    // type is tested first to keep the second call valid.
    if (!expressionDataType() || !expressionDataType()->isCollection()) {
        return invalidMetadataError(context);
    }
    return std::nullopt;
}
