/*
 * Reads, describes and archives the ordered parameter list of an expression node, as the shared
 * base of the function, method and object nodes here. Reading parses the list, makes this node the
 * parent of its expressions and then hands the same element to the base reader. A missing list is
 * a valid state held as a null pointer, so describing and encoding both allow for it.
 */
#include "NQObjectsModel/actions/NQWorkWithExpressionWithParameters.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"

namespace {

constexpr std::string_view parametersKey = "ParametersKey.nq";

constexpr std::string_view parametersMetadataKey = "parameters";
constexpr std::string_view capitalizedParametersMetadataKey = "Parameters";

// The text callback must return a std::string, because it is appended to a character literal.
// Texts "a" and "b" give "a, b"; a null list and an empty one both give an empty string.
template <typename Text>
std::string joined(const std::shared_ptr<NQActionParameters>& parameters, Text text) {
    std::string result;
    if (!parameters) {
        return result;
    }
    for (const auto& parameter : parameters->parameters()) {
        result += (result.empty() ? "" : ", ") + text(*parameter);
    }
    return result;
}

} // namespace

std::shared_ptr<NQActionParametersDescriptor>
NQWorkWithExpressionWithParameters::expressionParameters() const {
    return _parameters;
}

NQResult<std::shared_ptr<NQActionParameters>>
NQWorkWithExpressionWithParameters::parseExpressionParameters(NQReadContext& context,
                                                              const NQValue& element) {
    // The lower-case key wins whenever it is present, even if its value is no dictionary; the
    // capitalized one is then not consulted.
    const std::string_view key =
        element.contains(parametersMetadataKey) ? parametersMetadataKey : capitalizedParametersMetadataKey;
    const NQValue& value = element[key];
    if (!value.isDictionary()) {
        // A success holding a null pointer, which readMetadata tells apart from an error.
        return std::shared_ptr<NQActionParameters>();
    }
    // Kept in a local so that it lives until the list below has been parsed.
    auto inParameters = context.at(key);
    return NQActionParameters::actionParametersFromMetadata(context, value);
}

std::optional<NQError> NQWorkWithExpressionWithParameters::readMetadata(NQReadContext& context,
                                                                        const NQValue& element) {
    auto parameters = parseExpressionParameters(context, element);
    if (!parameters) {
        return std::move(parameters).error();
    }
    _parameters = std::move(*parameters);
    if (_parameters) {
        _parameters->assignParentModelObjectToExpressions(sharedAs<NQModelObject>());
    }
    return NQWorkWithExpression::readMetadata(context, element);
}

std::string NQWorkWithExpressionWithParameters::description() const {
    return joined(_parameters, [](const NQActionParameter& parameter) {
        return parameter.actionParameterCalledTargetParameterName().value_or(parameter.description());
    });
}

std::string NQWorkWithExpressionWithParameters::parameterDescriptions() const {
    return joined(_parameters, [](const NQActionParameter& parameter) { return parameter.description(); });
}

void NQWorkWithExpressionWithParameters::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpression::encodeWithCoder(coder);
    if (_parameters) {
        coder.encodeObject(_parameters, parametersKey);
    }
}

bool NQWorkWithExpressionWithParameters::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpression::initWithCoder(coder)) {
        return false;
    }
    // Two levels are tested here: an empty outer result is a decoding failure, while a null list
    // inside it is accepted.
    auto parameters = NQDecodeOptionalObject<NQActionParameters>(coder, parametersKey);
    if (!parameters) {
        return false;
    }
    _parameters = std::move(*parameters);
    return true;
}
