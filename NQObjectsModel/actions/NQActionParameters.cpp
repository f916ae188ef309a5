#include "NQObjectsModel/actions/NQActionParameters.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/actions/NQExpressionReadContext.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"

NQ_REGISTER_CODING_CLASS(NQActionParameters)

namespace {

constexpr std::string_view parametersKey = "parameters.nq";

constexpr std::string_view parameterMetadataKey = "parameter";
constexpr std::string_view expressionMetadataKey = "expression";
constexpr std::string_view valueMetadataKey = "@value";
constexpr std::string_view nameMetadataKey = "@name";

NQError parametersError(std::string_view message) {
    return NQError::defaultNQErrorWithDeveloperDescription(message);
}

} // namespace

NQActionParameters::NQActionParameters(std::vector<std::shared_ptr<NQActionParameter>> parameters)
    : _parameters(std::move(parameters)) {}

std::vector<std::shared_ptr<NQActionParameterDescriptor>>
NQActionParameters::actionParametersDescriptors() const {
    return {_parameters.begin(), _parameters.end()};
}

NQResult<std::shared_ptr<NQActionParameters>>
NQActionParameters::actionParametersFromMetadata(const NQValue& metadata,
                                                 const NQDataElementsByName* dataElementsByName) {
    NQExpressionReadContext context(dataElementsByName);
    return actionParametersFromMetadata(metadata, context);
}

NQResult<std::shared_ptr<NQActionParameters>>
NQActionParameters::actionParametersFromMetadata(const NQValue& metadata, NQExpressionReadContext& context) {
    if (!metadata.isDictionary()) {
        return NQFailure(parametersError("Action parameters invalid metadata."));
    }
    const NQValue list = NQUtilities::arrayFromObject(metadata[parameterMetadataKey]);
    if (list.isAbsent()) {
        return std::shared_ptr<NQActionParameters>();
    }
    if (list.empty()) {
        return NQFailure(parametersError("Action parameters has 0 parameters."));
    }
    std::vector<std::shared_ptr<NQActionParameter>> parameters;
    parameters.reserve(list.size());
    for (const NQValue& item : list.items()) {
        auto parameter = actionParameterFromMetadata(item.isDictionary() ? item : NQValue::absent(),
                                                     expressionMetadataKey, context);
        if (!parameter) {
            return NQFailure(std::move(parameter).error());
        }
        parameters.push_back(std::move(*parameter));
    }
    return std::make_shared<NQActionParameters>(std::move(parameters));
}

NQResult<std::shared_ptr<NQActionParameter>>
NQActionParameters::actionParameterFromMetadata(const NQValue& metadata,
                                                std::string_view expressionElementName,
                                                const NQDataElementsByName* dataElementsByName) {
    NQExpressionReadContext context(dataElementsByName);
    return actionParameterFromMetadata(metadata, expressionElementName, context);
}

NQResult<std::shared_ptr<NQActionParameter>> NQActionParameters::actionParameterFromMetadata(
    const NQValue& metadata, std::string_view expressionElementName, NQExpressionReadContext& context) {
    if (!metadata.isDictionary()) {
        return NQFailure(parametersError("Action parameter invalid metadata."));
    }
    if (metadata.contains(expressionElementName)) {
        const NQValue& element = metadata[expressionElementName];
        auto expression = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(
            element.isDictionary() ? element : NQValue::absent(), context));
        return std::static_pointer_cast<NQActionParameter>(NQActionParameter::actionParameterWithExpression(
            std::move(expression), NQUtilities::nonEmptyStringFromObject(metadata[nameMetadataKey])));
    }
    std::optional<std::string> calledTargetParameterName;
    auto valueExpression = NQUtilities::stringFromObject(metadata[valueMetadataKey]);
    if (valueExpression) {
        calledTargetParameterName = NQUtilities::nonEmptyStringFromObject(metadata[nameMetadataKey]);
    } else {
        valueExpression = NQUtilities::stringFromObject(metadata[nameMetadataKey]);
    }
    if (!valueExpression) {
        return NQFailure(NQError::errorWithDomainCodeLocalizedDescription(
            NQModelErrorDomain, 0, "Action parameter invalid value expression."));
    }
    auto fieldDescriptor = NQ_TRY(NQEntityHelper::dataFieldDescriptorFromValueExpression(
        valueExpression, context.dataElementsByName()));
    auto parameter = NQActionParameter::actionParameterValueExpression(*valueExpression, fieldDescriptor,
                                                                       std::move(calledTargetParameterName));
    if (!parameter) {
        return NQFailure(parametersError("Action parameter invalid metadata."));
    }
    return parameter;
}

void NQActionParameters::assignParentModelObjectToExpressions(
    const std::shared_ptr<NQModelObject>& parent) const {
    for (const auto& parameter : _parameters) {
        auto expressionParameter = std::dynamic_pointer_cast<NQActionParameterExpression>(parameter);
        auto expression = expressionParameter ? std::dynamic_pointer_cast<NQModelObjectChildInternal>(
                                                    expressionParameter->actionParameterExpression())
                                              : nullptr;
        if (expression) {
            expression->assignParentModelObject(parent);
        }
    }
}

std::string NQActionParameters::description() const {
    std::string list = "(";
    for (const auto& parameter : _parameters) {
        list += (list.size() > 1 ? ", " : "") + parameter->description();
    }
    return NQObject::description() + ": parameters = " + list + ")";
}

void NQActionParameters::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_parameters, parametersKey);
}

bool NQActionParameters::initWithCoder(NQKeyedUnarchiver& coder) {
    auto parameters = coder.decodeObjectArray<NQActionParameter>(parametersKey);
    if (!parameters) {
        return false;
    }
    _parameters = std::move(*parameters);
    return true;
}
