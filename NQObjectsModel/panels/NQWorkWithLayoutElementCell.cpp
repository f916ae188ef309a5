/*
 * Builds a cell around a single content element, whether read from layout metadata, wrapped from a
 * ready element or restored from an archive. The content is settled first, because a cell without
 * it is either discarded or an error; the rectangle, alignment and row span are read only after
 * that. Growth and child queries are answered by asking the content, so each of them first allows
 * for a cell that has none. The row span stays at 1 or more whichever way the cell was filled.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementCell.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/services/NQLog.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQLayoutRectangle.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAlignmentHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

#include <algorithm>
#include <limits>

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementCell)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementCell, "cell")

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;
using Alignment = NQWorkWithLayoutElementAlignmentHelper;

constexpr std::string_view cellElementKey = "cellElement.nq";
constexpr std::string_view rectangleKey = "rectangle.nq";
constexpr std::string_view alignKey = "alignHelper.nq";
constexpr std::string_view rowSpanKey = "rowSpan.nq";

bool isPresent(const NQValue& value) {
    return !value.isAbsent() && !value.isNull();
}

// 1 for no span, 0 or 1; none for a number of rows beyond 16 bits or below 0.
std::optional<uint16_t> rowSpanOf(const NQLayoutElementMetadata& metadata) {
    const auto text = NQUtilities::nonEmptyStringFromObject(metadata["@rowSpan"]);
    // Text that yields no integer counts as 0 and so ends as a span of 1. "3" gives 3, while "-1"
    // and "70000" give none, which the caller turns into an error.
    const int64_t span = text ? NQUtilities::integerFromValue(NQValue::string(*text)).value_or(0) : 0;
    if (span < 0 || span > std::numeric_limits<uint16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(span < 2 ? 1 : span);
}

} // namespace

std::shared_ptr<NQWorkWithLayoutElementCell>
NQWorkWithLayoutElementCell::layoutElementCellWithElement(const Element& element) {
    if (!element) {
        return nullptr;
    }
    NQReadContext reading;
    // The element goes through the ordinary factory inside a one-entry dictionary. That dictionary
    // has no content key, so contentFromMetadata falls through to the ready element. A build error
    // and a discarded cell both come back as null.
    auto cell = workWithLayoutElementFromMentadata<NQWorkWithLayoutElementCell>(
        reading, NQValueDictionaryBuilder().set(readyElementKey, NQValue::object(element)).build(), nullptr);
    return cell && *cell ? std::static_pointer_cast<NQWorkWithLayoutElementCell>(*cell) : nullptr;
}

NQResult<NQWorkWithLayoutElement::Element> NQWorkWithLayoutElementCell::contentFromMetadata(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    // One pass over the cell's few members finds the content key that comes
    // first in the list, rather than a lookup per content key.
    const NQValueMember* content = nullptr;
    // rank is both the best key so far and the exclusive end of the next search, so a later member
    // wins only with an earlier key. With "table" then "data", the first search stops at index 7
    // and the second finds index 0; in the opposite order the second search covers an empty range
    // and "data" stays. A null value leaves rank alone, so it cannot hide a key further down the
    // list.
    auto rank = contentKeys.end();
    for (const NQValueMember& member : metadata.members()) {
        const auto key = std::ranges::find(contentKeys.begin(), rank, member.key);
        if (key != rank && isPresent(member.value)) {
            rank = key;
            content = &member;
        }
    }
    // content and rank are set together, so *rank is a real key here and not the end of the list.
    if (content) {
        return workWithLayoutElementOfKind(reading, *rank, content->value, context);
    }
    return metadata[readyElementKey].asObjectOf<NQWorkWithLayoutElement>();
}

std::optional<NQError> NQWorkWithLayoutElementCell::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    _cellElement = NQ_TRY(contentFromMetadata(reading, metadata, context));
    if (!_cellElement) {
        // This is asked only when no content was found, so a cell with both content and "@empty"
        // is kept. Returning without an error leaves _cellElement null, which is what
        // isDiscardedOnceBuilt reports.
        if (NQUtilities::boolFromValue(metadata["@empty"])) {
            return std::nullopt;
        }
        NQLog::logWithFormat("Cell unknown content metadata: %@", {metadata.value().description()});
        return reading.located(Helper::defaultModelErrorWithDeveloperDescription(unknownContentMessage));
    }
    _rectangle = NQLayoutRectangle::sharedWithMetadata(metadata["CellBounds"]);
    _align = Helper::workWithLayoutElementAlignmentHelperFromMetadata(metadata);
    const std::optional<uint16_t> rowSpan = rowSpanOf(metadata);
    if (!rowSpan) {
        // The position under "@rowSpan" must stay in scope until the error has been located, hence
        // the named local.
        auto inRowSpan = reading.at("@rowSpan");
        return reading.located(Helper::defaultModelErrorWithDeveloperDescription(invalidRowSpanMessage));
    }
    _rowSpan = *rowSpan;
    return std::nullopt;
}

uint8_t NQWorkWithLayoutElementCell::layoutElementHorizontalAlign() const {
    return Alignment::hAlign(_align);
}

uint8_t NQWorkWithLayoutElementCell::layoutElementVerticalAlign() const {
    return Alignment::vAlign(_align);
}

bool NQWorkWithLayoutElementCell::layoutElementAutoGrow() const {
    return _cellElement && NQLayoutElementGrowsWithContent(*_cellElement);
}

bool NQWorkWithLayoutElementCell::hasChildOfType(NQLayoutElementType type, bool recursive) const {
    if (!_cellElement) {
        return false;
    }
    // The content's own type is compared even without the flag; only the search below the content
    // depends on it.
    return _cellElement->layoutElementType() == type ||
           (recursive && _cellElement->answersChildQueries() && _cellElement->hasChildOfType(type, true));
}

std::vector<std::shared_ptr<NQLayoutElement>>
NQWorkWithLayoutElementCell::childrenOfType(NQLayoutElementType type, bool recursive) const {
    std::vector<std::shared_ptr<NQLayoutElement>> found;
    if (!_cellElement) {
        return found;
    }
    // Deeper matches are collected first: searching for tables in a cell whose table holds another
    // table lists the inner one before the outer. NQWorkWithLayoutElementContainer uses the
    // opposite order.
    if (recursive && _cellElement->answersChildQueries()) {
        found = _cellElement->childrenOfType(type, true);
    }
    if (_cellElement->layoutElementType() == type) {
        found.push_back(_cellElement);
    }
    return found;
}

void NQWorkWithLayoutElementCell::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeObject(_cellElement, cellElementKey);
    coder.encodeObject(_rectangle, rectangleKey);
    coder.encodeObject(_align, alignKey);
    coder.encodeInt32(_rowSpan, rowSpanKey);
}

bool NQWorkWithLayoutElementCell::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    auto cellElement = coder.decodeObjectOfClass<NQWorkWithLayoutElement>(cellElementKey);
    auto rectangle = coder.decodeObjectOfClass<NQLayoutRectangle>(rectangleKey);
    auto align = NQDecodeOptionalObject<Alignment>(coder, alignKey);
    // Reading 64 bits lets a span too large for the field be seen and refused instead of cut down
    // by the cast. A missing or negative span becomes 1 here, although a negative "@rowSpan" in
    // metadata is an error.
    const int64_t rowSpan = coder.decodeInt64(rowSpanKey).value_or(0);
    if (!cellElement || !rectangle || !align || rowSpan > std::numeric_limits<uint16_t>::max()) {
        return false;
    }
    // The cell's own fields are assigned only after all the checks, so a refusal above leaves them
    // as they were.
    _cellElement = std::move(cellElement);
    _rectangle = std::move(rectangle);
    _align = std::move(*align);
    _rowSpan = static_cast<uint16_t>(rowSpan < 2 ? 1 : rowSpan);
    return true;
}
