/*
 * Builds a row and its cells from metadata or an archive, and keeps the row's own alignment and
 * height. Children come from a "cell" list or from one ready-made element placed in the metadata
 * under an internal key, which lets code wrap an element in a row through the normal creation
 * route. Alignment may be null, so it is read through helpers that take the pointer.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementRow.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/ui/NQLayoutDimensionCoding.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAlignmentHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementCell.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementRow)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementRow, "row")

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;
using Alignment = NQWorkWithLayoutElementAlignmentHelper;

constexpr std::string_view alignKey = "alignHelper.nq";
constexpr std::string_view rowHeightKey = "rowHeight.nq";

} // namespace

// Puts the live element into a one-entry dictionary and creates the row from it, so the row is set
// up by the same steps as one read from JSON. A null element gives null, and so does a failed
// creation, whose error is dropped.
std::shared_ptr<NQWorkWithLayoutElementRow>
NQWorkWithLayoutElementRow::layoutElementRowWithOneCellElement(const Element& element) {
    if (!element) {
        return nullptr;
    }
    NQReadContext reading;
    auto row = workWithLayoutElementFromMentadata<NQWorkWithLayoutElementRow>(
        reading, NQValueDictionaryBuilder().set(oneCellKey, NQValue::object(element)).build(), nullptr);
    return row ? std::static_pointer_cast<NQWorkWithLayoutElementRow>(*row) : nullptr;
}

std::optional<NQError> NQWorkWithLayoutElementRow::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    // A failure in the container ends the read before alignment and height are set.
    NQ_TRY_VOID(
        NQWorkWithLayoutElementContainer::initalizeWithMetadataDictionary(reading, metadata, context));
    _align = Helper::workWithLayoutElementAlignmentHelperFromMetadata(metadata);
    const auto height = NQUtilities::nonEmptyStringFromObject(metadata["@rowHeight"]);
    // A missing or empty height becomes the zero dimension, which is also the fallback for text
    // that does not parse.
    _rowHeight = height ? NQLayoutDimensionFromStringWithDefault(*height, _nqLayoutDimension::zeroPoint())
                        : _nqLayoutDimension::zeroPoint();
    return std::nullopt;
}

NQResult<NQWorkWithLayoutElementContainer::Children>
NQWorkWithLayoutElementRow::initializeChildElementsWithMetadata(NQReadContext& reading,
                                                                const NQLayoutElementMetadata& metadata,
                                                                const Context* context) {
    // Unlike the shared attribute readers, which take other metadata as none, a row refuses
    // anything but a dictionary.
    if (!metadata.isDictionary()) {
        return NQFailure(
            reading.located(Helper::defaultModelErrorWithDeveloperDescription(invalidMetadataMessage)));
    }
    const NQValue& cells = metadata["cell"];
    // The ready-made element is looked at only when "cell" is absent or null; a given list wins.
    if (cells.isAbsent() || cells.isNull()) {
        auto element = metadata[oneCellKey].asObjectOf<NQWorkWithLayoutElement>();
        // An element that is already a cell is used as it is, which avoids a cell nested in a
        // cell; other kinds are wrapped first.
        if (element && element->layoutElementType() != NQLayoutElementType::Cell) {
            element = NQWorkWithLayoutElementCell::layoutElementCellWithElement(element);
        }
        // With neither a list nor an element the row is valid and has no children.
        return element ? Children{std::move(element)} : Children();
    }
    return childElementsOfList<NQWorkWithLayoutElementCell>(reading, metadata, "cell", context);
}

std::vector<std::shared_ptr<NQLayoutElementCell>> NQWorkWithLayoutElementRow::layoutElementRowCells() const {
    std::vector<std::shared_ptr<NQLayoutElementCell>> cells;
    for (const Element& child : childElements()) {
        // Children that do not offer the cell interface are left out, so the result can be shorter
        // than the child list. Order is kept.
        if (auto cell = std::dynamic_pointer_cast<NQLayoutElementCell>(child)) {
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

uint8_t NQWorkWithLayoutElementRow::layoutElementHorizontalAlign() const {
    // The pointer is passed rather than dereferenced because a row with no alignment set holds
    // null.
    return Alignment::hAlign(_align);
}

uint8_t NQWorkWithLayoutElementRow::layoutElementVerticalAlign() const {
    return Alignment::vAlign(_align);
}

void NQWorkWithLayoutElementRow::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElementContainer::encodeWithCoder(coder);
    coder.encodeObject(_align, alignKey);
    NQEncodeLayoutDimension(coder, _rowHeight, rowHeightKey);
}

bool NQWorkWithLayoutElementRow::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElementContainer::initWithCoder(coder)) {
        return false;
    }
    auto align = NQDecodeOptionalObject<Alignment>(coder, alignKey);
    auto rowHeight = NQDecodeLayoutDimension(coder, rowHeightKey);
    // Only a failed decode refuses the archive. A stored null alignment passes, as it is the
    // normal state of an unaligned row.
    if (!align || !rowHeight) {
        return false;
    }
    _align = std::move(*align);
    // An archive that decodes without a height leaves the row with a default-constructed
    // dimension.
    _rowHeight = rowHeight->value_or(_nqLayoutDimension{});
    return true;
}
