/*
 * Answers the style class, width and alignments of a control's label. Each getter passes this
 * object's class and default resolver to the matching static function of the label helper, which
 * also supplies the fallback, so nothing is computed or stored here.
 */
#include "NQObjectsModel/styles/NQStyleClassWithLabel.h"

#include "NQObjectsModel/styles/NQStyleClassWithLabelHelper.h"

namespace {

using Helper = NQStyleClassWithLabelHelper;

} // namespace

std::shared_ptr<NQStyleClass> NQStyleClassWithLabel::labelThemeClass() const {
    return Helper::labelStyleClassFromStyleClass(styleClass(), propertyDefaultResolver());
}

double NQStyleClassWithLabel::labelWidth() const {
    return Helper::labelWidthFromStyleClass(styleClass(), propertyDefaultResolver());
}

NQHorizontalAlignType NQStyleClassWithLabel::labelHorizontalAlignment() const {
    return Helper::labelHorizontalAlignmentFromStyleClass(styleClass(), propertyDefaultResolver());
}

NQVerticalAlignType NQStyleClassWithLabel::labelVerticalAlignment() const {
    return Helper::labelVerticalAlignmentFromStyleClass(styleClass(), propertyDefaultResolver());
}
