#include "NQObjectsModel/themes/NQTheme.h"

#include "NQObjectsModel/themes/NQThemeClassAnimation.h"
#include "NQObjectsModel/themes/NQThemeClassApplication.h"
#include "NQObjectsModel/themes/NQThemeClassApplicationBars.h"
#include "NQObjectsModel/themes/NQThemeClassAttribute.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeReadOnly.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeTitle.h"
#include "NQObjectsModel/themes/NQThemeClassDashboard.h"
#include "NQObjectsModel/themes/NQThemeClassDashboardOption.h"
#include "NQObjectsModel/themes/NQThemeClassForm.h"
#include "NQObjectsModel/themes/NQThemeClassGroup.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassHorizontalSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassImage.h"
#include "NQObjectsModel/themes/NQThemeClassLabel.h"
#include "NQObjectsModel/themes/NQThemeClassLabelSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"
#include "NQObjectsModel/themes/NQThemeClassList.h"
#include "NQObjectsModel/themes/NQThemeClassListItemEvenItem.h"
#include "NQObjectsModel/themes/NQThemeClassListItemOddItem.h"
#include "NQObjectsModel/themes/NQThemeClassListListLevel.h"
#include "NQObjectsModel/themes/NQThemeClassListListWorkWith.h"
#include "NQObjectsModel/themes/NQThemeClassProgress.h"
#include "NQObjectsModel/themes/NQThemeClassTab.h"
#include "NQObjectsModel/themes/NQThemeClassTabPage.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageSelected.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageUnselected.h"

#include <string>

namespace {

template <typename Kind> std::string fullNameOf() {
    return std::string(Kind::themeClassKind().fullName);
}

} // namespace

#define NQ_THEME_CLASS_GETTERS(Suffix, Kind)                                                                 \
    std::shared_ptr<Kind> NQTheme::themeClass##Suffix() const {                                              \
        return std::dynamic_pointer_cast<Kind>(themeClassForFullName(fullNameOf<Kind>()));                   \
    }                                                                                                        \
    std::shared_ptr<Kind> NQTheme::defaultThemeClass##Suffix() const {                                       \
        return std::dynamic_pointer_cast<Kind>(defaultThemeClassForFullName(fullNameOf<Kind>()));            \
    }

NQ_THEME_CLASS_GETTERS(Form, NQThemeClassForm)
NQ_THEME_CLASS_GETTERS(Application, NQThemeClassApplication)
NQ_THEME_CLASS_GETTERS(ApplicationBars, NQThemeClassApplicationBars)
NQ_THEME_CLASS_GETTERS(Attribute, NQThemeClassAttribute)
NQ_THEME_CLASS_GETTERS(AttributeTitle, NQThemeClassAttributeTitle)
NQ_THEME_CLASS_GETTERS(AttributeSubtitle, NQThemeClassAttributeSubtitle)
NQ_THEME_CLASS_GETTERS(AttributeReadOnly, NQThemeClassAttributeReadOnly)
NQ_THEME_CLASS_GETTERS(Label, NQThemeClassLabel)
NQ_THEME_CLASS_GETTERS(LabelTitle, NQThemeClassLabelTitle)
NQ_THEME_CLASS_GETTERS(LabelSubTitle, NQThemeClassLabelSubtitle)
NQ_THEME_CLASS_GETTERS(List, NQThemeClassList)
NQ_THEME_CLASS_GETTERS(ListListWorkWith, NQThemeClassListListWorkWith)
NQ_THEME_CLASS_GETTERS(ListListLevel, NQThemeClassListListLevel)
NQ_THEME_CLASS_GETTERS(ListItemOddItem, NQThemeClassListItemOddItem)
NQ_THEME_CLASS_GETTERS(ListItemEvenItem, NQThemeClassListItemEvenItem)
NQ_THEME_CLASS_GETTERS(Image, NQThemeClassImage)
NQ_THEME_CLASS_GETTERS(Tab, NQThemeClassTab)
NQ_THEME_CLASS_GETTERS(TabPage, NQThemeClassTabPage)
NQ_THEME_CLASS_GETTERS(TabPageSelected, NQThemeClassTabPageSelected)
NQ_THEME_CLASS_GETTERS(TabPageUnselected, NQThemeClassTabPageUnselected)
NQ_THEME_CLASS_GETTERS(Group, NQThemeClassGroup)
NQ_THEME_CLASS_GETTERS(GroupSeparator, NQThemeClassGroupSeparator)
NQ_THEME_CLASS_GETTERS(HorizontalSeparator, NQThemeClassHorizontalSeparator)
NQ_THEME_CLASS_GETTERS(Dashboard, NQThemeClassDashboard)
NQ_THEME_CLASS_GETTERS(DashboardOption, NQThemeClassDashboardOption)
NQ_THEME_CLASS_GETTERS(Animation, NQThemeClassAnimation)
NQ_THEME_CLASS_GETTERS(Progress, NQThemeClassProgress)
