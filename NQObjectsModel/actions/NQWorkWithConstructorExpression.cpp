/*
 * Implements the node that creates a new value of its declared data type. Reading and decoding
 * both refuse a node without that type, while the accessors still cope with a default-constructed
 * object that has none.
 */
#include "NQObjectsModel/actions/NQWorkWithConstructorExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithConstructorExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithConstructorExpression)

std::string NQWorkWithConstructorExpression::expressionConstructorDataTypeName() const {
    return expressionDataType() ? expressionDataType()->dataTypeName() : std::string();
}

bool NQWorkWithConstructorExpression::expressionConstructorIsCollection() const {
    return expressionDataType() && expressionDataType()->isCollection();
}

std::optional<NQError> NQWorkWithConstructorExpression::readMetadata(NQReadContext& context,
                                                                     const NQValue& element) {
    if (auto error = NQWorkWithExpression::readMetadata(context, element)) {
        return error;
    }
    // The base reader accepts a node without a declared type, so the stricter rule is applied
    // here, once the base has run.
    if (!expressionDataType()) {
        return invalidMetadataError(context);
    }
    return std::nullopt;
}

std::string NQWorkWithConstructorExpression::description() const {
    return "new(" + expressionConstructorDataTypeName() + ")";
}

bool NQWorkWithConstructorExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    // The base must decode first, since it restores the type tested on the right; when it fails,
    // the test is skipped.
    return NQWorkWithExpression::initWithCoder(coder) && expressionDataType() != nullptr;
}
