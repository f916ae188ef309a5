#include "NQObjectsModel/themes/NQThemeClassAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQStyleClassWithLabelHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"
#include "NQObjectsModel/themes/NQThemeClassLabel.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassAttribute)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassAttribute)

namespace {

using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;

constexpr std::string_view subKinds[] = {"NQThemeClassAttributeTitle", "NQThemeClassAttributeSubtitle",
                                         "NQThemeClassAttributeReadOnly"};

constexpr Kind::PropertyGroup groups[] = {
    &Kind::group<NQStyleClassWithPaddingHelper>,
    &Kind::group<NQStyleClassWithLabelHelper>,
};

constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameLabelClass, &Default::text<NQThemeClassLabelFullName>},
};

} // namespace

const NQThemeClassKind& NQThemeClassAttribute::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassAttributeFullName,
                                       .type = NQThemeClassType::Attribute,
                                       .make = &make<NQThemeClassAttribute>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .requiredSubKinds = subKinds,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}
