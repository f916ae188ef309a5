/*
 * Defines the typed getters of the theme, a pair for each kind, by looking up the kind's full name
 * among the theme's classes or its default classes and casting the result to the kind's C++ type.
 */
#include "NQObjectsModel/themes/NQTheme.h"

#include "NQObjectsModel/themes/NQThemeClassApplication.h"
#include "NQObjectsModel/themes/NQThemeClassApplicationBars.h"
#include "NQObjectsModel/themes/NQThemeClassAttribute.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeReadOnly.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeTitle.h"
#include "NQObjectsModel/themes/NQThemeClassForm.h"
#include "NQObjectsModel/themes/NQThemeClassGroup.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassLabel.h"
#include "NQObjectsModel/themes/NQThemeClassLabelSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"

#include <string>

namespace {

template <typename Kind> std::string fullNameOf() {
    return std::string(Kind::themeClassKind().fullName);
}

} // namespace

// The dynamic cast gives null both when no class has the name and when the class found there is of
// another type, so callers cannot tell the two apart. The header undefines its own macro of this
// name, which only declares the methods, so the name is free here.
#define NQ_THEME_CLASS_GETTERS(Suffix, Kind)                                                                 \
    std::shared_ptr<Kind> NQTheme::themeClass##Suffix() const {                                              \
        return std::dynamic_pointer_cast<Kind>(themeClassForFullName(fullNameOf<Kind>()));                   \
    }                                                                                                        \
    std::shared_ptr<Kind> NQTheme::defaultThemeClass##Suffix() const {                                       \
        return std::dynamic_pointer_cast<Kind>(defaultThemeClassForFullName(fullNameOf<Kind>()));            \
    }

// These lines must match the list in the header, or a declared getter has no definition to link
// to. The suffix only names the methods while the lookup goes by the kind, so LabelSubTitle may be
// spelled differently from NQThemeClassLabelSubtitle.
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
NQ_THEME_CLASS_GETTERS(Group, NQThemeClassGroup)
NQ_THEME_CLASS_GETTERS(GroupSeparator, NQThemeClassGroupSeparator)
