#include "NQObjectsModel/panels/NQWorkWithFilterSearch.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQReadItems.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchField.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilterSearch)

namespace {

constexpr std::string_view fieldsKey = "attributes.nq";
constexpr std::string_view captionKey = "caption.nq";
constexpr std::string_view allowIndividualFilterKey = "allowIndividualFilter.nq";
constexpr std::string_view filterOperatorKey = "filterOperator.nq";
constexpr std::string_view caseSensitiveKey = "caseSensitive.nq";
constexpr std::string_view alwaysVisibleKey = "alwaysVisible.nq";
constexpr std::string_view breakByBehaviorKey = "breakByBehavior.nq";

// 1 when the value is exactly the text, else 0.
uint8_t codeOfText(const NQValue& value, std::string_view text) {
    return NQUtilities::nonEmptyStringFromObject(value) == text ? 1 : 0;
}

} // namespace

NQWorkWithFilterSearch::NQWorkWithFilterSearch(Fields fields, Options options)
    : _fields(std::move(fields)), _options(std::move(options)) {}

NQResult<std::shared_ptr<NQWorkWithFilterSearch>>
NQWorkWithFilterSearch::workWithFilterSearchFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                         const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for a search filter to be a JSON object."));
    }
    const NQValue items = NQUtilities::arrayFromObject(metadata["attribute"]);
    if (items.isAbsent()) {
        return nullptr;
    }
    Fields fields = NQ_TRY(NQReadItems<NQWorkWithFilterSearchField>(
        context, "attribute", items, [&](NQReadContext& inner, const NQValue& item) {
            return NQWorkWithFilterSearchField::workWithFilterSearchFieldFromMetadata(inner, item,
                                                                                      dataElementsByName);
        }));
    if (fields.empty()) {
        return NQFailure(context.error(metadata, "Could not find any attribute in search filter."));
    }
    Options options{
        .caption = NQUtilities::nonEmptyStringFromObject(metadata["@caption"]),
        .allowIndividualFilter = NQUtilities::boolFromValue(metadata["@optionForIndividualFields"]),
        .filterOperator = codeOfText(metadata["@filterOperator"], "Begins with"),
        .caseSensitive = NQUtilities::boolFromValue(metadata["@caseSensitive"]),
        .alwaysVisible = NQUtilities::boolFromValue(metadata["@alwaysVisible"]),
        .breakByBehavior = codeOfText(metadata["@breakBy"], "Use order's break by"),
    };
    return std::make_shared<NQWorkWithFilterSearch>(std::move(fields), std::move(options));
}

std::vector<std::shared_ptr<NQEntityListFilterSearchField>>
NQWorkWithFilterSearch::entityListFilterSearchFields() const {
    return {_fields.begin(), _fields.end()};
}

std::optional<std::string> NQWorkWithFilterSearch::entityListFilterSearchCaption() const {
    if (!_options.caption) {
        return std::nullopt;
    }
    return NQResources::translationFor(_options.caption);
}

void NQWorkWithFilterSearch::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_options.caption, captionKey);
    coder.encodeBool(_options.allowIndividualFilter, allowIndividualFilterKey);
    coder.encodeObjectArray(_fields, fieldsKey);
    coder.encodeInteger(_options.filterOperator, filterOperatorKey);
    coder.encodeBool(_options.caseSensitive, caseSensitiveKey);
    coder.encodeBool(_options.alwaysVisible, alwaysVisibleKey);
    coder.encodeInteger(_options.breakByBehavior, breakByBehaviorKey);
}

bool NQWorkWithFilterSearch::initWithCoder(NQKeyedUnarchiver& coder) {
    auto fields = coder.decodeObjectArray<NQWorkWithFilterSearchField>(fieldsKey);
    if (!fields) {
        return false;
    }
    auto caption = NQDecodeNullableString(coder, captionKey);
    auto filterOperator = NQDecodeOptionalUInt8(coder, filterOperatorKey);
    auto breakByBehavior = NQDecodeOptionalUInt8(coder, breakByBehaviorKey);
    if (!caption || !filterOperator || !breakByBehavior) {
        return false;
    }
    _fields = std::move(*fields);
    _options = Options{
        .caption = std::move(*caption),
        .allowIndividualFilter = coder.decodeBool(allowIndividualFilterKey).value_or(false),
        .filterOperator = *filterOperator,
        .caseSensitive = coder.decodeBool(caseSensitiveKey).value_or(false),
        .alwaysVisible = coder.decodeBool(alwaysVisibleKey).value_or(false),
        .breakByBehavior = *breakByBehavior,
    };
    return true;
}
