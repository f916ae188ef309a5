/*
 * Loads the border properties of a style class and works out the radii, style, width and colour
 * from them. Loading is driven by the borderRows table, and combineLoadedValues then sees to it
 * that a class keeps either a common radius or corner radii, not both. bordersRadiusFromStyleClass
 * depends on this, because at each class it lets the common radius win over the corners. It walks
 * the parent chain itself, while the getters for single values use the base class's lookups.
 */
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"

#include "NQFoundation/core/NQBoxedValue.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/themes/NQThemeHelper.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Helper = NQStyleClassWithBorderHelper;

// The five radius rows share this parser, so a radius given by a token is rounded in the same way
// whichever corner it is for.
constexpr auto radiusToken =
    &NQStyleTokenTextParsedBy<NQThemeHelper::floatNumberRoundedToScreenScaleFromValue>;

// The common radius first, then the corners in the order of NQBordersRadius.
constexpr NQStylePropertyRow borderRows[] = {
    {NQStyleClassPropertyNameBorderRadius, "border_radius", &Helper::loadFloatRoundedToScreenScaleProperty,
     radiusToken},
    {NQStyleClassPropertyNameBorderRadiusTopLeftCorner, "border_top_left_radius",
     &Helper::loadFloatRoundedToScreenScaleProperty, radiusToken},
    {NQStyleClassPropertyNameBorderRadiusTopRightCorner, "border_top_right_radius",
     &Helper::loadFloatRoundedToScreenScaleProperty, radiusToken},
    {NQStyleClassPropertyNameBorderRadiusBottomLeftCorner, "border_bottom_left_radius",
     &Helper::loadFloatRoundedToScreenScaleProperty, radiusToken},
    {NQStyleClassPropertyNameBorderRadiusBottomRightCorner, "border_bottom_right_radius",
     &Helper::loadFloatRoundedToScreenScaleProperty, radiusToken},
    {NQStyleClassPropertyNameBorderStyle, "border_style",
     &Helper::loadParsedProperty<NQThemeHelper::borderStyleFromValue>,
     &NQStyleTokenTextParsedBy<NQThemeHelper::borderStyleFromValue>},
    {NQStyleClassPropertyNameBorderWidth, "border_width", &Helper::loadMeasureNumberProperty,
     &NQStyleTokenTextParsedBy<NQThemeHelper::numberFromMeasuredValue>},
    {NQStyleClassPropertyNameBorderColor, "border_color", &Helper::loadColorProperty,
     &NQStyleTokenTextParsedBy<NQColorObject::valueFromColorValue>},
};

// Positions in borderRows: the common radius is row 0 and the corners are rows 1 to 4.
// combineLoadedValues finds the values by these numbers, so moving or inserting a row among the
// first five means changing them too.
constexpr std::size_t commonRadiusRow = 0;
constexpr std::size_t firstCornerRow = 1;
constexpr std::size_t cornerCount = 4;

// The order must match the fields list in bordersRadiusFromStyleClass, since both are read with
// the same index. It is not clockwise: bottom left (2) comes before bottom right (3).
constexpr std::array<NQStyleClassPropertyName, cornerCount> cornerNames{
    NQStyleClassPropertyNameBorderRadiusTopLeftCorner, NQStyleClassPropertyNameBorderRadiusTopRightCorner,
    NQStyleClassPropertyNameBorderRadiusBottomLeftCorner,
    NQStyleClassPropertyNameBorderRadiusBottomRightCorner};

// Equal stored values: token references by name, anything else by value.
bool sameValue(const NQValue& a, const NQValue& b) {
    const auto referenceA = a.asObjectOf<NQDesignSystemTokenReference>();
    const auto referenceB = b.asObjectOf<NQDesignSystemTokenReference>();
    // Once one side is a token reference, the other must be an equal reference. A reference and a
    // plain number therefore differ, even if the token would resolve to that same number.
    if (referenceA || referenceB) {
        return referenceA && referenceB && referenceA->isEqual(*referenceB);
    }
    return a == b;
}

// A length: a finite number that is not negative.
std::optional<double> lengthFrom(const NQValue& value) {
    const std::optional<double> number = NQStyleValueOf<double>::from(value);
    // A refused number becomes none, which lets the caller go on to its next source: -4 gives
    // none, while 0 is a proper length and is kept.
    return number && Helper::isLength(*number) ? number : std::nullopt;
}

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithBorderHelper)

const NQStyleClassWithBorderHelper& NQStyleClassWithBorderHelper::shared() {
    static const NQStyleClassWithBorderHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithBorderHelper::rows() const {
    return borderRows;
}

void NQStyleClassWithBorderHelper::combineLoadedValues(std::span<NQValue> loaded) const {
    const std::span<NQValue> corners = loaded.subspan(firstCornerRow, cornerCount);
    const auto present = [](const NQValue& value) { return !value.isAbsent(); };
    // Without any corner value there is nothing to combine, and the common radius stays as it was
    // loaded, present or absent.
    if (std::none_of(corners.begin(), corners.end(), present)) {
        return;
    }
    // One corner is enough to drop the common radius. With a common 8 and a top left 4, only the 4
    // is kept; if the 8 stayed, it would hide the 4 when the radii are read.
    loaded[commonRadiusRow] = NQValue();
    const bool allEqual =
        std::all_of(corners.begin(), corners.end(), [&corners, &present](const NQValue& corner) {
            // An absent corner fails the test, so 4, 4, 4 and nothing stay three separate corner
            // values.
            return present(corner) && sameValue(corner, corners.front());
        });
    // Corners 6, 6, 6, 6 become a common radius of 6, which borderRadiusFromStyleClass can then
    // find. The copy must come before the fill, because corners.front() is itself one of the
    // values being cleared.
    if (allEqual) {
        loaded[commonRadiusRow] = corners.front();
        std::fill(corners.begin(), corners.end(), NQValue());
    }
}

NQBordersRadius NQStyleClassWithBorderHelper::bordersRadiusFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    if (overrides) {
        const NQValue overridden = overrides->styleClassOverridePropertyValueForName(
            styleClass, NQStyleClassPropertyNameBorderRadius);
        // Only a boxed set of four radii counts here. Any other override answer, such as a plain
        // number, is passed over and the class chain is read.
        if (const std::optional<NQBordersRadius> radius = NQBoxedValue<NQBordersRadius>::from(overridden)) {
            return *radius;
        }
    }
    // A slot is filled once and then left alone, so the value nearest to the starting class wins.
    std::array<std::optional<double>, cornerCount> slots;
    const auto filled = [&slots] {
        return std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.has_value(); });
    };
    // Parent links come from metadata and caches: a chain that loops ends where it meets itself.
    std::vector<const NQStyleClass*> visited;
    // The walk also stops early once all four slots are filled. A null style class skips it
    // altogether and leaves the corners to the resolver or to 0.
    for (auto level = styleClass;
         level && !filled() && std::find(visited.begin(), visited.end(), level.get()) == visited.end();
         level = level->parentClass()) {
        visited.push_back(level.get());
        // Only the class's own common radius is wanted here: one set on a parent has its turn at
        // that parent's level and must not hide corners set nearer.
        const std::optional<double> own =
            lengthFrom(level->ownPropertyValueForName(NQStyleClassPropertyNameBorderRadius));
        for (std::size_t corner = 0; corner < cornerCount; ++corner) {
            if (!slots[corner]) {
                // If the class sets only top left 4 and its parent a common 8, the first pass
                // fills slot 0 with 4 and the second fills the other three with 8.
                slots[corner] = own ? own : lengthFrom(level->propertyValueForName(cornerNames[corner]));
            }
        }
    }
    NQBordersRadius result = NQBordersRadius::zero();
    // The default fills in only what the chain left empty, so the resolver is not asked when every
    // corner is known. Without a resolver, or with an unusable answer, the base stays zero.
    if (!filled() && resolver) {
        const NQValue common =
            resolver->styleClassDefaultPropertyValueForName(styleClass, NQStyleClassPropertyNameBorderRadius);
        if (const std::optional<double> radius = lengthFrom(common)) {
            result = NQBordersRadius::all(*radius);
        }
    }
    double* const fields[cornerCount] = {&result.topLeft, &result.topRight, &result.bottomLeft,
                                         &result.bottomRight};
    // Found corners are written over the default. An explicit 0 counts as found, so it keeps a
    // corner square even when the default radius is 8.
    for (std::size_t corner = 0; corner < cornerCount; ++corner) {
        if (slots[corner]) {
            *fields[corner] = *slots[corner];
        }
    }
    return result;
}

double NQStyleClassWithBorderHelper::borderRadiusFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    // Only the common radius is looked up, so corner radii that differ have no effect on this
    // result.
    return numberProperty(NQStyleClassPropertyNameBorderRadius, styleClass, resolver, overrides, isLength)
        .value_or(0);
}

NQBorderStyleType
NQStyleClassWithBorderHelper::borderStyleFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                        const Resolver& resolver) {
    return borderStyle(styleClass, resolver).value_or(NQBorderStyleType::Unset);
}

std::optional<NQBorderStyleType>
NQStyleClassWithBorderHelper::borderStyle(const std::shared_ptr<NQStyleClass>& styleClass,
                                          const Resolver& resolver, const Overrides& overrides) {
    const auto code =
        typedProperty<uint8_t>(NQStyleClassPropertyNameBorderStyle, styleClass, resolver, overrides);
    // Unset is folded into none, so callers have one test for a missing style.
    // borderStyleFromStyleClass turns none back into Unset.
    if (!code || *code == static_cast<uint8_t>(NQBorderStyleType::Unset)) {
        return std::nullopt;
    }
    return static_cast<NQBorderStyleType>(*code);
}

double NQStyleClassWithBorderHelper::borderWidthFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    // A width of 0 and a width that is not set look the same to the caller.
    return numberProperty(NQStyleClassPropertyNameBorderWidth, styleClass, resolver, overrides, isLength)
        .value_or(0);
}

std::optional<NQColor> NQStyleClassWithBorderHelper::borderColorFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    return colorProperty(NQStyleClassPropertyNameBorderColor, styleClass, resolver, overrides);
}

std::shared_ptr<NQStyleClassWithBorder>
NQStyleClassWithBorderHelper::styleClassWithBorderFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithBorder, NQStyleClassWithBorderWrapper>(styleClass,
                                                                                          resolver);
}
