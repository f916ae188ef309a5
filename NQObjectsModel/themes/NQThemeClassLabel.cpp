/*
 * Describes the kind of static texts and field labels: a static row that adds padding to the
 * base's groups and names two required sub-kinds. Its defaults and own properties come from the
 * lineage.
 */
#include "NQObjectsModel/themes/NQThemeClassLabel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassLabel)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassLabel)

namespace {

using Kind = NQThemeClassKind;

// These strings must match the class names under which the two kinds are registered. Both classes
// derive from this one, and naming them by string spares an include of their headers.
constexpr std::string_view subKinds[] = {"NQThemeClassLabelTitle", "NQThemeClassLabelSubtitle"};

constexpr Kind::PropertyGroup groups[] = {&Kind::group<NQStyleClassWithPaddingHelper>};

} // namespace

const NQThemeClassKind& NQThemeClassLabel::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassLabelFullName,
                                       .type = NQThemeClassType::Label,
                                       .make = &make<NQThemeClassLabel>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .requiredSubKinds = subKinds,
                                       .propertyGroups = groups};
    return kind;
}
