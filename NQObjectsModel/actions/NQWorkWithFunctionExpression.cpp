/*
 * Implements a function call node: its name is lower-cased on reading, and a table maps known
 * names to result types. The type lookup serves as a fallback when the base finds no field
 * information. Reading, describing and archiving each wrap the parameter handling of the base
 * class with the function name.
 */
#include "NQObjectsModel/actions/NQWorkWithFunctionExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <initializer_list>

NQ_REGISTER_CODING_CLASS(NQWorkWithFunctionExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithFunctionExpression)

namespace {

// Shared by encoding and decoding, so changing it would make existing archives fail to decode.
constexpr std::string_view functionNameKey = "FuncNameKey.nq";

struct ResultTypeRow {
    NQDataType dataType;
    std::initializer_list<std::string_view> names;
};

// Names must be entered in lower case, since the lookup compares exactly with the lower-cased
// name. Rows are searched from the top, so a name entered twice would take the type of the earlier
// row.
const ResultTypeRow resultTypes[] = {
    {NQDataType::DateTime,
     {"ymdhmstot", "systime", "time", "servertime", "now", "servernow", "dttutc", "ctot", "addmth", "addyr",
      "tadd", "eom"}},
    {NQDataType::Date, {"today", "serverdate", "date", "sysdate", "dttd", "ymdtod", "ctod"}},
    {NQDataType::Numeric,
     {"int",   "random", "asc",  "age",    "tdiff",  "val", "len",   "strsearch",   "strsearchrev", "day",
      "month", "year",   "hour", "minute", "second", "dow", "round", "roundtoeven", "trunc",        "mod"}},
    {NQDataType::Character,
     {"chr",
      "str",
      "newline",
      "dtoc",
      "ttoc",
      "encrypt64",
      "decrypt64",
      "getencryptionkey",
      "getmessagetext",
      "replaceregex",
      "frombase64",
      "tobase64",
      "padl",
      "padr",
      "concat",
      "upper",
      "lower",
      "trim",
      "ltrim",
      "rtrim",
      "substr",
      "cdow",
      "cmonth"}},
    {NQDataType::Boolean, {"ismatch"}},
};

} // namespace

// Declared information wins over the table. For example, "len" without any declared type yields an
// information object named "len" of type Numeric, with no third argument and an empty value. A
// name outside the table yields null, which callers must expect.
std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithFunctionExpression::expressionDataFieldInfo() const {
    if (auto info = NQWorkWithExpression::expressionDataFieldInfo()) {
        return info;
    }
    auto dataType = functionResultDataType(_functionName);
    return dataType ? std::make_shared<NQTypedObjectInfo>(_functionName, *dataType, std::nullopt, NQValue())
                    : nullptr;
}

std::optional<NQDataType>
NQWorkWithFunctionExpression::functionResultDataType(std::string_view functionName) {
    for (const auto& [dataType, names] : resultTypes) {
        for (std::string_view name : names) {
            if (name == functionName) {
                return dataType;
            }
        }
    }
    return std::nullopt;
}

// The name is checked before anything else, so an element with a missing or empty "@funcName"
// fails without its parameters being parsed.
std::optional<NQError> NQWorkWithFunctionExpression::readMetadata(NQReadContext& context,
                                                                  const NQValue& element) {
    auto name = NQUtilities::nonEmptyStringFromObject(element["@funcName"]);
    if (!name) {
        return invalidMetadataError(context);
    }
    // Lower-casing here is what lets the table match: "Now" is stored as "now" and so resolves to
    // DateTime.
    _functionName = NQString::lowercase(*name);
    return NQWorkWithExpressionWithParameters::readMetadata(context, element);
}

std::string NQWorkWithFunctionExpression::description() const {
    return _functionName + "(" + NQWorkWithExpressionWithParameters::description() + ")";
}

void NQWorkWithFunctionExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionWithParameters::encodeWithCoder(coder);
    coder.encodeString(_functionName, functionNameKey);
}

// The base part must be decoded first. The name is stored as decoded, without being lower-cased
// again.
bool NQWorkWithFunctionExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionWithParameters::initWithCoder(coder)) {
        return false;
    }
    auto name = coder.decodeString(functionNameKey);
    if (!name) {
        return false;
    }
    _functionName = std::move(*name);
    return true;
}
