#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/panels/NQLayoutElementTab.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQWorkWithLayoutElementTable;

// A page of a tab control (not a layout element itself): its table, caption,
// images, style classes, visibility and an id of its own, taken from the
// layout elements' counter when the page is made.
class NQWorkWithLayoutElementTab : public NQObject, public NQCoding, public NQLayoutElementTab {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementTab)

    struct Fields {
        std::optional<std::string> controlName;
        std::optional<std::string> caption;
        std::optional<std::string> imageStr;
        std::optional<std::string> unselectedImageStr;
        NQActionUIImagePosition imagePosition = NQActionUIImagePosition::AboveText;
        std::shared_ptr<NQWorkWithLayoutElementTable> tabElement;
        std::optional<std::string> unselClassFullName;
        std::optional<std::string> selClassFullName;
        bool visible = true;
        bool enabled = true;
    };

    // Takes the next layout element id.
    explicit NQWorkWithLayoutElementTab(Fields fields);
    // The empty page an archive fills.
    NQWorkWithLayoutElementTab() = default;

    const Fields& fields() const { return _fields; }
    const std::shared_ptr<NQWorkWithLayoutElementTable>& tabElement() const { return _fields.tabElement; }

    std::optional<std::string> layoutElementTabControlName() const override { return _fields.controlName; }
    uint64_t layoutElementTabControlId() const override { return _controlId; }
    std::optional<std::string> layoutElementTabCaption() const override;
    std::shared_ptr<NQLayoutElementTable> layoutElementTabElement() const override;
    std::optional<std::string> layoutElementTabUnselectedClassFullName() const override {
        return _fields.unselClassFullName;
    }
    std::optional<std::string> layoutElementTabSelectedClassFullName() const override {
        return _fields.selClassFullName;
    }
    bool layoutElementTabVisible() const override { return _fields.visible; }
    bool layoutElementTabEnabled() const override { return _fields.enabled; }
    std::optional<std::string> layoutElementTabImageName() const override;
    std::optional<std::string> layoutElementTabUnselectedImageName() const override;
    NQActionUIImagePosition layoutElementTabImagePosition() const override { return _fields.imagePosition; }

    std::string description() const override;

    // "controlName.nq", "controlId.nq", "caption.nq", "image.nq",
    // "unselImage.nq", "tabElement.nq", "imagePosition.nq",
    // "theme.unselected.nq", "theme.selected.nq", "visible.nq", "enabled.nq".
    // A page without its table, without an id or with a position out of
    // range refuses the archive; the id read keeps the counter past it.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Fields _fields;
    uint64_t _controlId = 0;
};
