/*
 * Turns the "parameter" part of an action's metadata into an ordered list of parameter objects,
 * and archives that list. The overloads that take data elements only set up a reading context and
 * pass on to the overloads that take a context, where the work is done. The list reader hands each
 * item to the single-parameter reader, which chooses between an expression and a value text.
 * Expressions are read without an owner, so assignParentModelObjectToExpressions has to run once
 * the owning model object exists.
 */
#include "NQObjectsModel/actions/NQActionParameters.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"
#include "NQObjectsModel/model/NQReadContext.h"

NQ_REGISTER_CODING_CLASS(NQActionParameters)

namespace {

// Encoding and decoding share this key. A changed name would make existing archives fail to
// decode, because a missing list is a failure and not an empty one.
constexpr std::string_view parametersKey = "parameters.nq";

// The two keys without "@" lead to nested objects or lists, the two with "@" to plain text.
constexpr std::string_view parameterMetadataKey = "parameter";
constexpr std::string_view expressionMetadataKey = "expression";
constexpr std::string_view valueMetadataKey = "@value";
constexpr std::string_view nameMetadataKey = "@name";

// Adds the context's current place to the error, so it has to be called while the locals that
// entered a key are still in scope.
NQError parametersError(const NQReadContext& context, std::string_view message) {
    return context.located(NQError::defaultNQErrorWithDeveloperDescription(message));
}

} // namespace

NQActionParameters::NQActionParameters(std::vector<std::shared_ptr<NQActionParameter>> parameters)
    : _parameters(std::move(parameters)) {}

// Builds a new vector on each call, but its pointers share the parameter objects with this list.
std::vector<std::shared_ptr<NQActionParameterDescriptor>>
NQActionParameters::actionParametersDescriptors() const {
    return {_parameters.begin(), _parameters.end()};
}

NQResult<std::shared_ptr<NQActionParameters>>
NQActionParameters::actionParametersFromMetadata(const NQValue& metadata,
                                                 const NQDataElementsByName* dataElementsByName) {
    NQReadContext context;
    // The result is kept in a named local so that the data elements stay in use until the reading
    // below has returned.
    auto elements = context.usingDataElements(dataElementsByName);
    return actionParametersFromMetadata(context, metadata);
}

NQResult<std::shared_ptr<NQActionParameters>>
NQActionParameters::actionParametersFromMetadata(NQReadContext& context, const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return NQFailure(parametersError(context, "Action parameters invalid metadata."));
    }
    auto inList = context.at(parameterMetadataKey);
    // The raw value is kept beside its list form: the list answers whether there is anything to
    // read, the raw value whether the items have an index in error places.
    const NQValue& value = metadata[parameterMetadataKey];
    const NQValue list = NQUtilities::arrayFromObject(value);
    // Success with a null pointer, so callers must test the pointer as well as the result. {} ends
    // here, while {"parameter": []} goes on to the error below.
    if (list.isAbsent()) {
        return std::shared_ptr<NQActionParameters>();
    }
    if (list.empty()) {
        return NQFailure(parametersError(context, "Action parameters has 0 parameters."));
    }
    std::vector<std::shared_ptr<NQActionParameter>> parameters;
    parameters.reserve(list.size());
    // Returning no error tells the loop to go on. An item that is no dictionary is passed on as
    // absent, so it fails in the single-parameter reader with that reader's message.
    auto readOne = [&](const NQValue& item) -> std::optional<NQError> {
        auto parameter = NQ_TRY(actionParameterFromMetadata(
            context, item.isDictionary() ? item : NQValue::absent(), expressionMetadataKey));
        parameters.push_back(std::move(parameter));
        return std::nullopt;
    };
    // A single parameter object stands for a list of one: it has no index.
    NQ_TRY_VOID(value.isArray() ? context.forEach(list, readOne) : readOne(value));
    return std::make_shared<NQActionParameters>(std::move(parameters));
}

NQResult<std::shared_ptr<NQActionParameter>>
NQActionParameters::actionParameterFromMetadata(const NQValue& metadata,
                                                std::string_view expressionElementName,
                                                const NQDataElementsByName* dataElementsByName) {
    NQReadContext context;
    auto elements = context.usingDataElements(dataElementsByName);
    return actionParameterFromMetadata(context, metadata, expressionElementName);
}

NQResult<std::shared_ptr<NQActionParameter>>
NQActionParameters::actionParameterFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                std::string_view expressionElementName) {
    if (!metadata.isDictionary()) {
        return NQFailure(parametersError(context, "Action parameter invalid metadata."));
    }
    // The key's presence alone decides. With {"expression": "x", "@value": "1"} the factory
    // receives an absent value, and "@value" is not used as a fallback.
    if (metadata.contains(expressionElementName)) {
        auto inExpression = context.at(expressionElementName);
        const NQValue& element = metadata[expressionElementName];
        auto expression = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(
            context, element.isDictionary() ? element : NQValue::absent()));
        return std::static_pointer_cast<NQActionParameter>(NQActionParameter::actionParameterWithExpression(
            std::move(expression), NQUtilities::nonEmptyStringFromObject(metadata[nameMetadataKey])));
    }
    std::optional<std::string> calledTargetParameterName;
    auto valueExpression = NQUtilities::stringFromObject(metadata[valueMetadataKey]);
    // "@name" has two roles. {"@value": "&A", "@name": "P"} gives the text "&A" for the called
    // parameter "P"; {"@name": "&A"} gives the text "&A" and no called parameter name.
    if (valueExpression) {
        calledTargetParameterName = NQUtilities::nonEmptyStringFromObject(metadata[nameMetadataKey]);
    } else {
        valueExpression = NQUtilities::stringFromObject(metadata[nameMetadataKey]);
    }
    if (!valueExpression) {
        return NQFailure(context.located(NQError::errorWithDomainCodeLocalizedDescription(
            NQModelErrorDomain, 0, "Action parameter invalid value expression.")));
    }
    auto fieldDescriptor =
        NQEntityHelper::dataFieldDescriptorFromValueExpression(valueExpression, context.dataElementsByName());
    // The lookup gets the data elements but not the context, so the place is added to its error
    // here.
    if (!fieldDescriptor) {
        return NQFailure(context.located(std::move(fieldDescriptor).error()));
    }
    auto parameter = NQActionParameter::actionParameterValueExpression(*valueExpression, *fieldDescriptor,
                                                                       std::move(calledTargetParameterName));
    if (!parameter) {
        return NQFailure(parametersError(context, "Action parameter invalid metadata."));
    }
    return parameter;
}

void NQActionParameters::assignParentModelObjectToExpressions(
    const std::shared_ptr<NQModelObject>& parent) const {
    // Only expression parameters whose expression can take a parent are touched; the others are
    // passed over. The method is const because the list stays as it is, though the shared
    // expressions change.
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
        // The list starts as "(", one character long, so only a longer text means that a parameter
        // has already been written: two parameters give "(a, b)".
        list += (list.size() > 1 ? ", " : "") + parameter->description();
    }
    return NQObject::description() + ": parameters = " + list + ")";
}

void NQActionParameters::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_parameters, parametersKey);
}

bool NQActionParameters::initWithCoder(NQKeyedUnarchiver& coder) {
    // Decoded into a local first, so a failure leaves the current parameters as they were.
    auto parameters = coder.decodeObjectArray<NQActionParameter>(parametersKey);
    if (!parameters) {
        return false;
    }
    _parameters = std::move(*parameters);
    return true;
}
