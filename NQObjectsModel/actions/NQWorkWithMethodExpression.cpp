/*
 * Implements a method call on a target node, which may itself be a method call, so calls form a
 * chain. Questions about the root and the field specifier travel down that chain until a node can
 * answer. The result type comes from the base if it has one, else from a table keyed by method
 * name that may use the target's type. Most members dereference the target unchecked, so a
 * successful readMetadata or initWithCoder must come first.
 */
#include "NQObjectsModel/actions/NQWorkWithMethodExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQExpressionControl.h"
#include "NQObjectsModel/actions/NQExpressionDescription.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <initializer_list>

NQ_REGISTER_CODING_CLASS(NQWorkWithMethodExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithMethodExpression)

namespace {

// Both keys are part of the archive format and must keep their exact spelling for existing
// archives to decode.
constexpr std::string_view methodNameKey = "methodnamekey.nq";
constexpr std::string_view targetKey = "targetket.nq";

constexpr std::string_view itemMethodName = "item";
constexpr std::string_view menuControlName = "menu";
constexpr std::string_view itemFieldSpecifier = "Item()";

// Tells how a table row turns the target's data type into the method's result type.
enum class ResultRule {
    // The target's data type; none without it.
    TargetDataType,
    // The target's data type; date-time without it.
    TargetDataTypeElseDateTime,
    // The row's own data type, whatever the target is.
    Fixed,
};

// The data type is the result for Fixed, the fallback for TargetDataTypeElseDateTime, and unused
// for TargetDataType, whose row therefore holds Unknown.
struct ResultTypeRow {
    ResultRule rule;
    NQDataType dataType;
    std::initializer_list<std::string_view> names;
};

// The first row holding the name decides, so a name belongs in one row only. Names are compared
// exactly.
const ResultTypeRow resultTypes[] = {
    {ResultRule::TargetDataType, NQDataType::Unknown, {"fromstring", "fromjson"}},
    {ResultRule::TargetDataTypeElseDateTime,
     NQDataType::DateTime,
     {"endofmonth", "adddays", "addmonths", "addyears"}},
    {ResultRule::Fixed,
     NQDataType::DateTime,
     {"addhours", "addminutes", "addseconds", "touniversaltime", "getlastmodified"}},
    {ResultRule::Fixed, NQDataType::Date, {"todate"}},
    {ResultRule::Fixed,
     NQDataType::Numeric,
     {"truncate",    "tonumeric", "length", "round",      "roundtoeven", "module",      "indexof",
      "lastindexof", "day",       "month",  "year",       "second",      "millisecond", "minute",
      "hour",        "dayofweek", "age",    "difference", "integer",     "getlength"}},
    {ResultRule::Fixed,
     NQDataType::Character,
     {"padleft",         "padright",      "ascii",   "toupper",      "tolower",   "trim",
      "trimstart",       "trimend",       "replace", "substring",    "charat",    "removediacritics",
      "monthname",       "dayofweekname", "concat",  "replaceregex", "getheader", "getname",
      "getabsolutename", "getpath",       "geturi",  "tojson",       "get"}},
    {ResultRule::Fixed,
     NQDataType::Boolean,
     {"isempty", "startswith", "endswith", "contains", "ismatch", "exists"}},
    {ResultRule::Fixed, NQDataType::GUID, {"newguid", "empty"}},
};

// A null out pointer is allowed: the caller then learns only from the returned bool whether there
// is an answer.
void answer(std::shared_ptr<NQExpression>* out, const std::shared_ptr<NQExpression>& value) {
    if (out) {
        *out = value;
    }
}

} // namespace

bool NQWorkWithMethodExpression::isItem() const {
    return NQString::equalsIgnoringCase(_methodName, itemMethodName);
}

// Walks down the chain of calls. For an attribute followed by "trim" and then "toupper", the outer
// node finds a method as its target and asks it; that inner node finds the attribute and answers
// with it.
bool NQWorkWithMethodExpression::expressionTryResolveRootTargetExpression(
    std::shared_ptr<NQExpression>* rootTarget) const {
    const NQExpressionType targetType = _target->expressionType();
    if (targetType == NQExpressionType::Attribute || targetType == NQExpressionType::Variable) {
        answer(rootTarget, _target);
        return true;
    }
    // Controls count as a root only in this one combination; any other control falls through to
    // the resolver test below.
    if (targetType == NQExpressionType::Control && isItem()) {
        auto control = std::dynamic_pointer_cast<NQExpressionControl>(_target);
        if (control && NQString::equalsIgnoringCase(control->expressionControlName(), menuControlName)) {
            answer(rootTarget, _target);
            return true;
        }
    }
    // A target that is no resolver ends the walk with false, and the out pointer is left
    // untouched.
    auto resolver = std::dynamic_pointer_cast<NQExpressionWithFieldSpecifierResolver>(_target);
    return resolver && resolver->expressionTryResolveRootTargetExpression(rootTarget);
}

bool NQWorkWithMethodExpression::expressionTryResolveInvariantFieldSpecifier(
    std::optional<std::string>* fieldSpecifier) const {
    // "Item" is decided here alone: when its target is not a fitting variable the answer is false,
    // and the target is not asked.
    if (isItem()) {
        if (_target->expressionType() != NQExpressionType::Variable ||
            !NQEntityHelper::fieldInfoIsSDTData(_target->expressionDataFieldInfo())) {
            return false;
        }
        if (fieldSpecifier) {
            *fieldSpecifier = std::string(itemFieldSpecifier);
        }
        return true;
    }
    // With "trim" called on the result of "Item" over a structured variable, the outer node passes
    // the question on and gets "Item()" from the inner one.
    auto resolver = std::dynamic_pointer_cast<NQExpressionWithFieldSpecifierResolver>(_target);
    return resolver && resolver->expressionTryResolveInvariantFieldSpecifier(fieldSpecifier);
}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithMethodExpression::expressionDataFieldInfo() const {
    if (auto info = NQWorkWithExpression::expressionDataFieldInfo()) {
        return info;
    }
    auto targetInfo = _target->expressionDataFieldInfo();
    // A target without field information is passed as no type, which is distinct from a target
    // whose type is Unknown.
    auto dataType = methodResultDataType(
        _methodName, targetInfo ? std::optional(targetInfo->entityDataFieldInfoDataType()) : std::nullopt);
    return dataType ? std::make_shared<NQTypedObjectInfo>(_methodName, *dataType, std::nullopt, NQValue())
                    : nullptr;
}

// Example: "adddays" over a Date target gives Date, and over a target without a type gives
// DateTime; "length" gives Numeric in both cases.
std::optional<NQDataType>
NQWorkWithMethodExpression::methodResultDataType(std::string_view methodName,
                                                 std::optional<NQDataType> targetDataType) {
    for (const ResultTypeRow& row : resultTypes) {
        for (std::string_view name : row.names) {
            if (name != methodName) {
                continue;
            }
            switch (row.rule) {
            case ResultRule::TargetDataType:
                // May itself be empty, so a known name can still end without a result type.
                return targetDataType;
            case ResultRule::TargetDataTypeElseDateTime:
                return targetDataType.value_or(row.dataType);
            case ResultRule::Fixed:
                return row.dataType;
            }
        }
    }
    return std::nullopt;
}

// Each step returns its error at once, so the parameters are read only after the name and target
// have succeeded. An error in a later step leaves the earlier fields already set.
std::optional<NQError> NQWorkWithMethodExpression::readMetadata(NQReadContext& context,
                                                                const NQValue& element) {
    auto name = NQUtilities::nonEmptyStringFromObject(element["@methName"]);
    if (!name) {
        return invalidMetadataError(context);
    }
    _methodName = std::move(*name);
    auto target = readChildExpression(context, element, "target");
    if (!target) {
        return std::move(target).error();
    }
    _target = std::move(*target);
    return NQWorkWithExpressionWithParameters::readMetadata(context, element);
}

// Nested targets are described first, so a chain reads from left to right, as in
// "x.trim().toupper()" for a target described as "x".
std::string NQWorkWithMethodExpression::description() const {
    return NQExpressionDescription(_target) + "." + _methodName + "(" +
           NQWorkWithExpressionWithParameters::description() + ")";
}

void NQWorkWithMethodExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionWithParameters::encodeWithCoder(coder);
    coder.encodeString(_methodName, methodNameKey);
    encodeExpression(coder, _target, targetKey);
}

bool NQWorkWithMethodExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionWithParameters::initWithCoder(coder)) {
        return false;
    }
    // Both values are fetched before either is stored, so a missing one leaves this class's own
    // fields unchanged.
    auto name = coder.decodeString(methodNameKey);
    auto target = decodeExpression(coder, targetKey);
    if (!name || !target) {
        return false;
    }
    _methodName = std::move(*name);
    _target = std::move(target);
    return true;
}
