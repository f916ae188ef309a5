#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithLabel.h"

#include <memory>
#include <span>

using NQStyleClassWithLabelWrapper = NQStyleClassWrapper<NQStyleClassWithLabel>;

// The label group: "ThemeLabelClassReference" (a style class's name; "(none)"
// in a theme names no class), "label_width" (a measure) and
// "label_horizontal_alignment", "label_vertical_alignment" (keywords).
class NQStyleClassWithLabelHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithLabelHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The class the label class names (NQStyleClassHelper::styleClassProperty).
    static std::shared_ptr<NQStyleClass>
    labelStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // 0 when not set; a negative width is none.
    static double labelWidthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                           const Resolver& resolver);
    // Default when no source gives a code of the alignment.
    static NQHorizontalAlignType
    labelHorizontalAlignmentFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                           const Resolver& resolver);
    static NQVerticalAlignType
    labelVerticalAlignmentFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithLabel (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithLabel>
    styleClassWithLabelFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithLabelHelper() = default;
};
