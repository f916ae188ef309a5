#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQWorkWithLayoutElementAlignmentHelper;
class NQWorkWithLayoutElementExpandableBoundsHelper;

// The element every layout, group, tab page, grid item and user control is
// made of: rows of cells ("row"). Its expandable bounds are read from the
// metadata only for applications whose settings' version is 15.0.2 or later;
// with the header-row pattern on they default to content and background,
// upwards, behind the system bars.
class NQWorkWithLayoutElementTable : public NQWorkWithLayoutElementContainer,
                                     public virtual NQLayoutElementTable {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementTable)

    static constexpr std::string_view invalidMetadataMessage = "Table layout element has invalid metadata";
    // The key of a metadata dictionary the program builds that holds the
    // table's only element, ready made.
    static constexpr std::string_view oneCellElementKey = "NQWorkWithLayoutOneCellElement";

    NQWorkWithLayoutElementTable() = default;

    // A table (control name "MainTable.nq") of one row of one cell that fills
    // it and holds the element; none for no element.
    static std::shared_ptr<NQWorkWithLayoutElementTable>
    layoutElementTableWithOneCellElement(const Element& element,
                                         const std::optional<std::string>& classFullName);

    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;
    // The base's, with "bgImgName", "scrollFactor", "zoomFactor",
    // "scrollAttachment", "tableid", "enableHeaderRowPattern",
    // "headerRowApplicationBarsClass" and "overflowBehavior" where they differ
    // from their defaults.
    NQResult<NQValue> workWithLayoutElementPropertiesFromMetadata(NQReadContext& reading,
                                                                  const NQLayoutElementMetadata& metadata,
                                                                  const Context* context) const override;
    // The rows, in order; a row's error stops the table.
    NQResult<Children> initializeChildElementsWithMetadata(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Table; }

    const std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper>& align() const { return _align; }
    const std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper>& expBounds() const {
        return _expBounds;
    }
    bool autoGrow() const { return _autoGrow; }

    std::vector<std::shared_ptr<NQLayoutElementRow>> layoutElementTableRows() const override;
    _nqLayoutDimension layoutElementTableWidth() const override { return width(); }
    _nqLayoutDimension layoutElementTableHeight() const override { return height(); }
    double layoutElementTableFixedWidthSum() const override { return fixedWidthSum(); }
    double layoutElementTableFixedHeightSum() const override { return fixedHeightSum(); }
    std::optional<std::string> layoutElementTableBackgourndImage() const override;
    double layoutElementTableScrollFactor() const override;
    double layoutElementTableZoomFactor() const override;
    std::optional<std::string> layoutElementScrollAttachment() const override;
    std::optional<std::string> layoutElementTableId() const override;
    bool layoutElementTableEnableHeaderRowPattern() const override;
    std::optional<std::string> layoutElementTableHeaderRowApplicationBarThemeClassName() const override;
    NQLayoutElementTableOverflowBehavior layoutElementTableOverflowBehavior() const override;

    uint8_t layoutElementHorizontalAlign() const override;
    uint8_t layoutElementVerticalAlign() const override;
    bool layoutElementAutoGrow() const override { return _autoGrow; }
    uint8_t layoutElementExpandableBounds() const override;
    uint8_t layoutElementExpandDirection() const override;
    uint8_t layoutElementExpandLimit() const override;

    // The container's keys, then "alignHelper.nq", "expandableBounds.nq", "autoGrow.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> stringProperty(std::string_view key) const;

    std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper> _align;
    std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper> _expBounds;
    bool _autoGrow = true;
};
