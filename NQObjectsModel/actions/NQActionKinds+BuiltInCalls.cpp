// The short forms of actions that set call options, assign values, run
// methods of controls, modules and expressions, or evaluate an expression:
// each is a call of a method of a built-in external object, whose parameters
// carry the short form's values in a fixed order.

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionCallExternalObjectDescriptor.h"
#include "NQObjectsModel/actions/NQActionKinds.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterConstant.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQExternalObjects.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"

namespace {

using Build = NQResult<std::shared_ptr<NQActionDescriptorBase>>;
using Actions = NQActionDescriptor::Actions;
using Parameter = std::shared_ptr<NQActionParameter>;
using Parameters = std::vector<Parameter>;
using Objects = NQExternalObjects;

std::string textOf(const NQValue& value) {
    return NQUtilities::stringFromObject(value).value_or(std::string());
}

Parameter textConstant(const NQValue& value) {
    return NQActionParameter::actionParameterVarcharWithConstantValue(textOf(value), false);
}

// The data element a value text names (none for a constant or no text).
NQResult<std::shared_ptr<NQEntityDataFieldDescriptor>> descriptorOf(const NQActionReading& reading,
                                                                    const NQValue& value) {
    auto descriptor = NQEntityHelper::dataFieldDescriptorFromValueExpression(
        NQUtilities::stringFromObject(value), reading.dataElementsByName());
    if (!descriptor) {
        return NQFailure(reading.context.located(descriptor.error()));
    }
    return *descriptor;
}

// The variable, attribute or constant parameter of a value text.
NQResult<Parameter> valueParameter(const NQActionReading& reading, const NQValue& value) {
    auto descriptor = NQ_TRY(descriptorOf(reading, value));
    return NQActionParameter::actionParameterValueExpression(textOf(value), descriptor);
}

// The expression parameter of the action's element of that name.
NQResult<Parameter> expressionElement(const NQActionReading& reading, std::string_view name) {
    return NQActionParameters::actionParameterFromMetadata(reading.context, reading.metadata, name);
}

// The expression parameter of an expression element.
NQResult<Parameter> expressionParameter(const NQActionReading& reading, const NQValue& expression) {
    return NQActionParameters::actionParameterFromMetadata(
        reading.context, NQValueDictionaryBuilder().set("expression", expression).build(), "expression");
}

// The parameter under "expression" when the action has that key, else the
// value parameter of the text.
NQResult<Parameter> expressionOrValueParameter(const NQActionReading& reading, const NQValue& value) {
    return reading.metadata.contains("expression") ? expressionElement(reading, "expression")
                                                   : valueParameter(reading, value);
}

// The parameters followed by the call's own ones.
Parameters followedBy(Parameters parameters, const std::shared_ptr<NQActionParameters>& own) {
    if (own) {
        parameters.insert(parameters.end(), own->parameters().begin(), own->parameters().end());
    }
    return parameters;
}

std::shared_ptr<NQActionDescriptorBase> call(std::string_view object, std::string_view method,
                                             Parameters parameters, Actions components) {
    return NQActionDescriptorBase::create<NQActionCallExternalObjectDescriptor>(
        std::string(object), std::make_shared<NQActionParameters>(std::move(parameters)),
        std::move(components), std::string(method));
}

std::shared_ptr<NQActionDescriptorBase> interopCall(std::string_view method, Parameters parameters,
                                                    Actions components) {
    return call(Objects::interopObjectName, method, std::move(parameters), std::move(components));
}

NQError missingParameter(const NQActionReading& reading) {
    return reading.context.error(reading.metadata);
}

// An evaluation of the expression element for its effect, with the
// parameter metadata (when given) set as the expression's parameters.
Build evaluateVoidExpression(const NQActionReading& reading, const NQValue& expression,
                             const NQValue& parameterMetadata, Actions components) {
    NQValue element = expression;
    if (!parameterMetadata.isAbsent()) {
        element = NQValueDictionaryBuilder(expression).set("parameters", parameterMetadata).build();
    }
    Parameter parameter = NQ_TRY(expressionParameter(reading, element));
    // No call is built without its parameter.
    if (!parameter) {
        return NQFailure(missingParameter(reading));
    }
    return interopCall(Objects::evaluateVoidExpressionMethod, {parameter}, std::move(components));
}

Build setOption(const NQActionReading& reading) {
    const auto& values = reading.values;
    std::optional<NQObjectTypeAndName> target = NQObjectHelper::parseObjectTypeAndName(values[0]);
    if (!target) {
        return NQFailure(missingParameter(reading));
    }
    auto descriptor = NQ_TRY(descriptorOf(reading, values[2]));
    Actions components = NQ_TRY(reading.componentActions());
    Parameter value = NQActionParameter::actionParameterValueExpression(textOf(values[2]), descriptor);
    if (!value) {
        return NQFailure(missingParameter(reading));
    }
    Parameter objectName =
        NQActionParameter::actionParameterVarcharWithConstantValue(target->objectName, false);
    return call(Objects::dynamicCallObjectName, Objects::setOptionMethod,
                {objectName, textConstant(values[1]), value}, std::move(components));
}

Build assignExpression(const NQActionReading& reading) {
    Parameter target = NQ_TRY(expressionElement(reading, "assignExpression"));
    if (!target) {
        return NQFailure(missingParameter(reading));
    }
    Parameter expression = NQ_TRY(expressionElement(reading, "expression"));
    if (!expression) {
        return NQFailure(missingParameter(reading));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return interopCall(Objects::assignExpressionMethod, {target, expression}, std::move(components));
}

Build assignControlProperty(const NQActionReading& reading) {
    const auto& values = reading.values;
    Parameter value = NQ_TRY(expressionOrValueParameter(reading, values[2]));
    if (!value) {
        return NQFailure(missingParameter(reading));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return interopCall(Objects::assignPropertyValueMethod,
                       {textConstant(values[0]), textConstant(values[1]), value}, std::move(components));
}

Build assignVariableFromProperty(const NQActionReading& reading) {
    const auto& values = reading.values;
    auto descriptor = NQ_TRY(descriptorOf(reading, values[0]));
    Actions components = NQ_TRY(reading.componentActions());
    Parameter variable = NQActionParameter::actionParameterValueExpression(textOf(values[0]), descriptor);
    if (!variable) {
        return NQFailure(missingParameter(reading));
    }
    return interopCall(Objects::assignVariableValueMethod,
                       {variable, textConstant(values[1]), textConstant(values[2])}, std::move(components));
}

Build assignVariable(const NQActionReading& reading) {
    const auto& values = reading.values;
    Parameter variable = NQ_TRY(valueParameter(reading, values[0]));
    Parameter value = NQ_TRY(expressionOrValueParameter(reading, values[1]));
    if (!variable || !value) {
        return NQFailure(missingParameter(reading));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return interopCall(Objects::assignVariableValueMethod, {variable, value}, std::move(components));
}

Build executeControlMethod(const NQActionReading& reading) {
    const auto& values = reading.values;
    if (reading.metadata.contains("expression")) {
        Parameter expression = NQ_TRY(expressionElement(reading, "expression"));
        Actions components = NQ_TRY(reading.componentActions());
        if (!expression) {
            return nullptr;
        }
        return interopCall(Objects::evaluateVoidExpressionMethod, {expression}, std::move(components));
    }
    auto own = NQ_TRY(reading.callParameters());
    Actions components = NQ_TRY(reading.componentActions());
    return interopCall(Objects::executeControlMethodMethod,
                       followedBy({textConstant(values[0]), textConstant(values[1])}, own),
                       std::move(components));
}

// A method of a module the host provides: "NQ" and the module's name, both
// lower-cased, name the object the host registers.
Build executeNamespaceMethod(const NQActionReading& reading) {
    const auto& values = reading.values;
    auto own = NQ_TRY(reading.callParameters());
    std::shared_ptr<NQExpression> returnValueExpression;
    if (reading.metadata.contains("assignExpression")) {
        auto inExpression = reading.context.at("assignExpression");
        returnValueExpression = NQ_TRY(NQWorkWithExpressionFactory::workWithExpression(
            reading.context, reading.metadata["assignExpression"]));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return NQActionDescriptorBase::create<NQActionCallExternalObjectDescriptor>(
        "NQ" + NQString::lowercase(textOf(values[0])), std::move(own), std::move(components),
        NQString::lowercase(textOf(values[1])),
        NQUtilities::nonEmptyStringFromObject(reading.metadata["@returnValue"]),
        std::move(returnValueExpression), false);
}

Build expressionMethod(const NQActionReading& reading) {
    const auto& values = reading.values;
    Actions components = NQ_TRY(reading.componentActions());
    if (NQString::lowercase(textOf(values[1])) != "fromstring") {
        const NQValue& parameters = reading.metadata["parameters"];
        NQValueDictionaryBuilder method;
        method.set("@exprType", NQValue::string("method"))
            .set("@methName", values[1])
            .set("target", values[0]);
        return evaluateVoidExpression(reading, method.build(), parameters, std::move(components));
    }
    Parameter target = NQ_TRY(expressionParameter(reading, values[0]));
    if (!target) {
        return NQFailure(missingParameter(reading));
    }
    auto own = NQ_TRY(reading.callParameters());
    return interopCall(Objects::assignVariableFromStringMethod, followedBy({target}, own),
                       std::move(components));
}

Build commandExpression(const NQActionReading& reading) {
    const NQValue& command = reading.values[0];
    if (!command.isDictionary() || !command.contains("@exprType") || !command.contains("@methName") ||
        !command.contains("target")) {
        return NQFailure(missingParameter(reading));
    }
    Actions components = NQ_TRY(reading.componentActions());
    return evaluateVoidExpression(reading, command, NQValue(), std::move(components));
}

} // namespace

NQ_REGISTRATION(ActionBuiltInCalls) {
    NQActionKinds::registry().add("setOption", NQActionKinds::Build::concurrent(&setOption));
    NQActionKinds::registry().add("assignExpression", NQActionKinds::Build::concurrent(&assignExpression));
    NQActionKinds::registry().add("assignControlProperty",
                                  NQActionKinds::Build::concurrent(&assignControlProperty));
    NQActionKinds::registry().add("assignVariableFromProperty",
                                  NQActionKinds::Build::concurrent(&assignVariableFromProperty));
    NQActionKinds::registry().add("assignVariable", NQActionKinds::Build::concurrent(&assignVariable));
    NQActionKinds::registry().add("executeControlMethod",
                                  NQActionKinds::Build::concurrent(&executeControlMethod));
    NQActionKinds::registry().add("executeNamespaceMethod",
                                  NQActionKinds::Build::concurrent(&executeNamespaceMethod));
    NQActionKinds::registry().add("expressionMethod", NQActionKinds::Build::concurrent(&expressionMethod));
    NQActionKinds::registry().add("commandExpression", NQActionKinds::Build::concurrent(&commandExpression));
}
