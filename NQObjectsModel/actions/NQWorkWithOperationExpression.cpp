/*
 * Reads, describes and archives an operator with its one or two operands. The derived kind's two
 * predicates steer both ways in: readMetadata asks them whether to look for a left operand, and
 * initWithCoder asks them whether the decoded operands fit the operator. A null _left is what
 * marks the operation as unary in both cases.
 */
#include "NQObjectsModel/actions/NQWorkWithOperationExpression.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQExpressionDescription.h"

namespace {

constexpr std::string_view operatorKey = "operatorKey.nq";
constexpr std::string_view leftKey = "leftexprKey.nq";
constexpr std::string_view rightKey = "rightexprKey.nq";

constexpr std::string_view leftMetadataKey = "left";

} // namespace

std::optional<NQError> NQWorkWithOperationExpression::readMetadata(NQReadContext& context,
                                                                   const NQValue& element) {
    auto op = NQUtilities::nonEmptyStringFromObject(element["@operator"]);
    if (!op) {
        return invalidMetadataError(context);
    }
    // Lower case has to come before the predicates below, which expect it: "AND" is kept and
    // tested as "and".
    _operator = NQString::lowercase(*op);
    auto right = readChildExpression(context, element, "right");
    if (!right) {
        return std::move(right).error();
    }
    _right = std::move(*right);
    // A "left" entry under an operator that takes none is ignored here, whereas decoding refuses
    // such a pair.
    if (operatorTakesLeftOperand(_operator)) {
        // Only a missing "left" counts as unary. One that is present but cannot be read is an
        // error, even for an operator that may stand alone.
        if (element.contains(leftMetadataKey)) {
            auto left = readChildExpression(context, element, leftMetadataKey);
            if (!left) {
                return std::move(left).error();
            }
            _left = std::move(*left);
        } else if (!operatorMayBeUnary(_operator)) {
            return invalidMetadataError(context);
        }
    }
    return NQWorkWithExpression::readMetadata(context, element);
}

std::string NQWorkWithOperationExpression::description() const {
    // The comma belongs to the left part, so a unary operation prints as "op(right)".
    const std::string left = _left ? NQExpressionDescription(_left) + "," : "";
    return _operator + "(" + left + NQExpressionDescription(_right) + ")";
}

void NQWorkWithOperationExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpression::encodeWithCoder(coder);
    coder.encodeString(_operator, operatorKey);
    if (_left) {
        encodeExpression(coder, _left, leftKey);
    }
    encodeExpression(coder, _right, rightKey);
}

bool NQWorkWithOperationExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpression::initWithCoder(coder)) {
        return false;
    }
    auto op = coder.decodeString(operatorKey);
    auto left = decodeExpression(coder, leftKey);
    auto right = decodeExpression(coder, rightKey);
    if (!op || !right) {
        return false;
    }
    // With a left operand the operator must take one; without, it must be allowed to be unary. The
    // text needs no lowering, as it was archived in lower case.
    if (left ? !operatorTakesLeftOperand(*op) : !operatorMayBeUnary(*op)) {
        return false;
    }
    // Assigned after every check, so a refused archive leaves these three fields as they were.
    _operator = std::move(*op);
    _left = std::move(left);
    _right = std::move(right);
    return true;
}
