#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementRow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"

#include <memory>
#include <string_view>

class NQWorkWithLayoutElementAlignmentHelper;

// A row of a table: its cells ("cell"), alignment and height ("@rowHeight",
// 0 points by default).
class NQWorkWithLayoutElementRow : public NQWorkWithLayoutElementContainer,
                                   public virtual NQLayoutElementRow {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementRow)

    static constexpr std::string_view invalidMetadataMessage = "Row layout element has invalid metadata";
    // The key of a metadata dictionary the program builds that holds the
    // row's only cell, or an element to wrap in one, ready made.
    static constexpr std::string_view oneCellKey = "NQWorkWithLayoutElementCell";

    NQWorkWithLayoutElementRow() = default;

    // A row of one cell: the element when it is a cell, else a cell that
    // fills the row and holds it; none for no element.
    static std::shared_ptr<NQWorkWithLayoutElementRow>
    layoutElementRowWithOneCellElement(const Element& element);

    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;
    // The cells, in order; empty cells are left out, a cell's error stops the row.
    NQResult<Children> initializeChildElementsWithMetadata(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Row; }

    const std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper>& align() const { return _align; }

    std::vector<std::shared_ptr<NQLayoutElementCell>> layoutElementRowCells() const override;
    _nqLayoutDimension layoutElementRowHeight() const override { return _rowHeight; }
    uint8_t layoutElementHorizontalAlign() const override;
    uint8_t layoutElementVerticalAlign() const override;

    // The container's keys, then "alignHelper.nq" and "rowHeight.nq" (a
    // dimension block; one of the wrong length refuses the archive).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper> _align;
    _nqLayoutDimension _rowHeight = _nqLayoutDimension::zeroPoint();
};
