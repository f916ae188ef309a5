#pragma once

#include "NQObjectsModel/panels/NQLayoutElementCell.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class NQLayoutRectangle;
class NQWorkWithLayoutElementAlignmentHelper;

// A cell of a row: one element (its content) at a rectangle of its table
// ("CellBounds"; without one the content fills the table), aligned, spanning
// one or more rows. The content is the element under the first content key
// the cell has, built by the kind registered under that key. An empty cell
// ("@empty" true) is no element.
class NQWorkWithLayoutElementCell : public NQWorkWithLayoutElement, public virtual NQLayoutElementCell {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementCell)

    static constexpr std::string_view unknownContentMessage =
        "Cell layout element has invalid metadata (uknown content)";
    static constexpr std::string_view invalidRowSpanMessage = "Cell layout element has invalid row span";
    // The content keys, in the order they are looked for.
    static constexpr std::array<std::string_view, 12> contentKeys{
        "data",       "uc",    "action", "textblock", "image", "allContent",
        "oneContent", "table", "group",  "tab",       "grid",  "component"};
    // The key of a metadata dictionary the program builds that holds the
    // cell's element, ready made; looked for after the content keys.
    static constexpr std::string_view readyElementKey = "NQWorkWithLayoutElement";

    NQWorkWithLayoutElementCell() = default;

    // A cell that fills its table and holds the element; none for no element.
    static std::shared_ptr<NQWorkWithLayoutElementCell> layoutElementCellWithElement(const Element& element);

    // The content, then its rectangle, alignment and row span ("@rowSpan": 1
    // for none, 0 or 1; a span that is no 16-bit number of rows is refused).
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;
    bool isDiscardedOnceBuilt() const override { return !_cellElement; }

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Cell; }

    const Element& cellElement() const { return _cellElement; }
    const std::shared_ptr<NQLayoutRectangle>& rectangle() const { return _rectangle; }
    const std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper>& align() const { return _align; }

    std::shared_ptr<NQLayoutElement> layoutElementCellElement() const override { return _cellElement; }
    std::shared_ptr<NQLayoutRectangle> layoutElementCellRectangle() const override { return _rectangle; }
    uint16_t layoutElementCellRowSpan() const override { return _rowSpan; }
    uint8_t layoutElementHorizontalAlign() const override;
    uint8_t layoutElementVerticalAlign() const override;
    // The content grows, or holds something that does.
    bool layoutElementAutoGrow() const override;

    // The content's matches come before the content itself.
    bool answersChildQueries() const override { return true; }
    bool hasChildOfType(NQLayoutElementType type, bool recursive) const override;
    std::vector<std::shared_ptr<NQLayoutElement>> childrenOfType(NQLayoutElementType type,
                                                                 bool recursive) const override;

    // The base's keys, "cellElement.nq", "rectangle.nq", "alignHelper.nq" and
    // "rowSpan.nq" (below 2 reads as 1). A cell without content or
    // rectangle, or with a span beyond 16 bits, refuses the archive.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQResult<Element> contentFromMetadata(NQReadContext& reading, const NQLayoutElementMetadata& metadata,
                                          const Context* context);

    std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper> _align;
    uint16_t _rowSpan = 1;
    Element _cellElement;
    std::shared_ptr<NQLayoutRectangle> _rectangle;
};
