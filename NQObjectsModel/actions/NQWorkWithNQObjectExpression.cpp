/*
 * Implements a node that refers to a knowledge-base object by type and name and carries
 * parameters. Reading splits one reference text into both parts, while archiving stores them under
 * separate keys. The base class handles the parameters in each case.
 */
#include "NQObjectsModel/actions/NQWorkWithNQObjectExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithNQObjectExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithNQObjectExpression)

namespace {

constexpr std::string_view objectNameKey = "expObjName.nq";
constexpr std::string_view objectTypeKey = "expObjType.nq";

} // namespace

std::optional<NQError> NQWorkWithNQObjectExpression::readMetadata(NQReadContext& context,
                                                                  const NQValue& element) {
    // Missing text, empty text and text that does not parse as a reference all end in the same
    // metadata error, before any field is changed.
    auto text = NQUtilities::nonEmptyStringFromObject(element["@exprValue"]);
    auto reference = text ? NQObjectHelper::parseObjectTypeEnumAndName(*text) : std::nullopt;
    if (!reference) {
        return invalidMetadataError(context);
    }
    _objectType = reference->objectType;
    _objectName = std::move(reference->objectName);
    return NQWorkWithExpressionWithParameters::readMetadata(context, element);
}

// Uses the parameters' own descriptions, unlike the base's description(), which prefers the called
// object's parameter names.
std::string NQWorkWithNQObjectExpression::description() const {
    return _objectName + "(" + parameterDescriptions() + ")";
}

void NQWorkWithNQObjectExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionWithParameters::encodeWithCoder(coder);
    coder.encodeString(_objectName, objectNameKey);
    // Narrowed to one byte, matching the 8-bit decoding in initWithCoder.
    coder.encodeInteger(static_cast<uint8_t>(_objectType), objectTypeKey);
}

bool NQWorkWithNQObjectExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionWithParameters::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(objectNameKey);
    auto type = NQDecodeOptionalUInt8(coder, objectTypeKey);
    // An empty name is refused here too, keeping the rule that a decoded node has a name.
    if (!name || name->empty() || !type) {
        return false;
    }
    _objectName = std::move(*name);
    _objectType = static_cast<NQObjectType>(*type);
    return true;
}
