/*
 * Keeps the value of a literal node, with the kind supplying two hooks: constantValueFromMetadata
 * to read it from an element and acceptsConstantValue to check it when it comes from an archive.
 * Either way, a value the kind does not give or accept fails the whole node.
 */
#include "NQObjectsModel/actions/NQWorkWithExpressionConstant.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

namespace {

constexpr std::string_view valueKey = "expressionConstantValue.nq";

} // namespace

std::optional<NQError> NQWorkWithExpressionConstant::readMetadata(NQReadContext& context,
                                                                  const NQValue& element) {
    auto value = constantValueFromMetadata(element);
    if (!value) {
        return invalidMetadataError(context);
    }
    _constantValue = value->ownedCopy();
    return NQWorkWithExpression::readMetadata(context, element);
}

std::string NQWorkWithExpressionConstant::description() const {
    return expressionConstantValue().description();
}

void NQWorkWithExpressionConstant::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpression::encodeWithCoder(coder);
    coder.encodeValue(_constantValue, valueKey);
}

bool NQWorkWithExpressionConstant::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpression::initWithCoder(coder)) {
        return false;
    }
    NQValue value = coder.decodeValue(valueKey);
    // A missing key is caught here as well, since the decoded value must pass the kind's own test,
    // such as isDate for a date.
    if (!acceptsConstantValue(value)) {
        return false;
    }
    _constantValue = std::move(value);
    return true;
}
