/*
 * Builds the kind row that containers such as NQThemeClassGroup derive from. It adds three
 * property groups and has no defaults table, so defaults are left to NQThemeClassBase.
 */
#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQStyleClassWithMotionEffectHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithScrollHelper.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassContainerBase)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassContainerBase)

namespace {

using Kind = NQThemeClassKind;

constexpr Kind::PropertyGroup groups[] = {
    &Kind::group<NQStyleClassWithPaddingHelper>,
    &Kind::group<NQStyleClassWithMotionEffectHelper>,
    &Kind::group<NQStyleClassWithScrollHelper>,
};

} // namespace

const NQThemeClassKind& NQThemeClassContainerBase::themeClassKind() {
    // Unlike the group's row, this one leaves out madeFromTopLevelEntry, though it still gives a
    // make function.
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassTableFullName,
                                       .type = NQThemeClassType::Table,
                                       .make = &make<NQThemeClassContainerBase>,
                                       .propertyGroups = groups};
    return kind;
}
