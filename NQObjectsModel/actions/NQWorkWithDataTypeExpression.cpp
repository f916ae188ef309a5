/*
 * Reads, stores and archives an expression that names a data type. Metadata and archive are both
 * refused when the name is missing or empty, so a successfully loaded node always has one.
 */
#include "NQObjectsModel/actions/NQWorkWithDataTypeExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDataTypeExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithDataTypeExpression)

namespace {

constexpr std::string_view dataTypeNameKey = "expDataTypeName.nq";

} // namespace

std::optional<NQError> NQWorkWithDataTypeExpression::readMetadata(NQReadContext& context,
                                                                  const NQValue& element) {
    // The name is checked before the base reader runs, so a missing name is reported ahead of any
    // error from the base.
    auto name = NQUtilities::nonEmptyStringFromObject(element["@exprValue"]);
    if (!name) {
        return invalidMetadataError(context);
    }
    // Lower case makes spellings equal: "Numeric" and "NUMERIC" are both kept as "numeric".
    _dataTypeName = NQString::lowercase(*name);
    return NQWorkWithExpression::readMetadata(context, element);
}

void NQWorkWithDataTypeExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpression::encodeWithCoder(coder);
    coder.encodeString(_dataTypeName, dataTypeNameKey);
}

bool NQWorkWithDataTypeExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpression::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(dataTypeNameKey);
    if (!name || name->empty()) {
        return false;
    }
    // Taken as archived, without lowering the case again; encoding writes the already lowered
    // name.
    _dataTypeName = std::move(*name);
    return true;
}
