#include "NQObjectsModel/actions/NQWorkWithConstructorExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithConstructorExpression)

std::string NQWorkWithConstructorExpression::expressionConstructorDataTypeName() const {
    return expressionDataType() ? expressionDataType()->dataTypeName() : std::string();
}

bool NQWorkWithConstructorExpression::expressionConstructorIsCollection() const {
    return expressionDataType() && expressionDataType()->isCollection();
}

std::optional<NQError> NQWorkWithConstructorExpression::readMetadata(const NQValue& element,
                                                                     NQExpressionReadContext& context) {
    if (auto error = NQWorkWithExpression::readMetadata(element, context)) {
        return error;
    }
    if (!expressionDataType()) {
        return invalidMetadataError();
    }
    return std::nullopt;
}

std::string NQWorkWithConstructorExpression::description() const {
    return "new(" + expressionConstructorDataTypeName() + ")";
}

bool NQWorkWithConstructorExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    return NQWorkWithExpression::initWithCoder(coder) && expressionDataType() != nullptr;
}
