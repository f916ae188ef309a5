/*
 * Describes the four label properties to the style class machinery and reads them back with fixed
 * fallbacks. The table ties each property to its key, loader and token conversion; the static
 * functions then look the stored values up in a class and resolver. Callers cannot choose the
 * fallback, unlike with the font helper's size and keywords.
 */
#include "NQObjectsModel/styles/NQStyleClassWithLabelHelper.h"

#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

using Helper = NQStyleClassWithLabelHelper;

// The class reference uses the same loader and conversion as the drag-and-drop classes. Each
// alignment has one parser for theme values and token text, so both give the same codes. The keys
// are matched as written, and the first does not follow the "label_" pattern of the others.
constexpr NQStylePropertyRow labelRows[] = {
    {NQStyleClassPropertyNameLabelClass, "ThemeLabelClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &Helper::classNameFromTokenText},
    {NQStyleClassPropertyNameLabelWidth, "label_width", &Helper::loadMeasureNumberProperty,
     &NQStyleTokenTextParsedBy<NQThemeHelper::numberFromMeasuredValue>},
    {NQStyleClassPropertyNameLabelHorizontalAlignment, "label_horizontal_alignment",
     &Helper::loadParsedProperty<NQThemeHelper::horizontalAlignmentFromValue>,
     &NQStyleTokenTextParsedBy<NQThemeHelper::horizontalAlignmentFromValue>},
    {NQStyleClassPropertyNameLabelVerticalAlignment, "label_vertical_alignment",
     &Helper::loadParsedProperty<NQThemeHelper::verticalAlignmentFromValue>,
     &NQStyleTokenTextParsedBy<NQThemeHelper::verticalAlignmentFromValue>},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithLabelHelper)

const NQStyleClassWithLabelHelper& NQStyleClassWithLabelHelper::shared() {
    static const NQStyleClassWithLabelHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithLabelHelper::rows() const {
    return labelRows;
}

std::shared_ptr<NQStyleClass>
NQStyleClassWithLabelHelper::labelStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                           const Resolver& resolver) {
    // A plain class lookup, not a state lookup: without a label class the answer is none, never
    // the control's own class.
    return styleClassProperty(NQStyleClassPropertyNameLabelClass, styleClass, resolver);
}

double NQStyleClassWithLabelHelper::labelWidthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                             const Resolver& resolver) {
    // The same length check as for the font size. The fallback of 0 makes a missing width look the
    // same as a stored 0.
    return numberProperty(NQStyleClassPropertyNameLabelWidth, styleClass, resolver, nullptr, isLength)
        .value_or(0);
}

NQHorizontalAlignType NQStyleClassWithLabelHelper::labelHorizontalAlignmentFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    // Justify is passed as the last code of its kind, so an alignment added after it needs this
    // argument changed too.
    return codeProperty(NQStyleClassPropertyNameLabelHorizontalAlignment, styleClass, resolver,
                        NQHorizontalAlignType::Justify)
        .value_or(NQHorizontalAlignType::Default);
}

NQVerticalAlignType NQStyleClassWithLabelHelper::labelVerticalAlignmentFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    // Bottom plays the same part for the vertical codes. The two alignments are looked up
    // separately, so one can come from the class and the other from the defaults.
    return codeProperty(NQStyleClassPropertyNameLabelVerticalAlignment, styleClass, resolver,
                        NQVerticalAlignType::Bottom)
        .value_or(NQVerticalAlignType::Default);
}

std::shared_ptr<NQStyleClassWithLabel>
NQStyleClassWithLabelHelper::styleClassWithLabelFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithLabel, NQStyleClassWithLabelWrapper>(styleClass, resolver);
}
