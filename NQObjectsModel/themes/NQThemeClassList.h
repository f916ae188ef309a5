#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithDragAndDrop.h"
#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimation.h"
#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include <memory>
#include <string_view>

class NQThemeClassGroupSeparator;
class NQThemeClassHorizontalSeparator;

inline constexpr std::string_view NQThemeClassListFullName = "Grid";

// Lists: the container base's groups, the classes of a list's odd and even
// rows, of its group separator (by default the theme's "GroupSeparator")
// and of its line separator (by default "HorizontalLine"), and whether a
// line separates rows. The class "Grid" holds a work-with list and a level
// list variant.
class NQThemeClassList : public NQThemeClassContainerBase,
                         public NQStyleClassWithDragAndDrop,
                         public NQStyleClassWithLoadingAnimation {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassList, NQThemeClassContainerBase)

    static constexpr bool defaultShowLineSeparator() { return true; }
    // Whether a line separates rows: a present value that reads as no
    // Boolean counts as YES, in a token's text too.
    static NQValue loadShowSeparators(const NQValue& value, NQObjectType styleObjectType);
    static NQValue showSeparatorsToken(std::string_view tokenText);

    static std::shared_ptr<NQStyleClass>
    listItemOddItemClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    listItemEvenItemClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                        const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    groupSeparatorClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                      const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    horizontalSeparatorClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                           const Resolver& resolver);
    // The unresolved default when nothing sets it.
    static bool showLineSeparatorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                const Resolver& resolver, bool unresolvedDefault);

    // None when the class named is of another kind.
    std::shared_ptr<NQThemeClass> listItemOddItemThemeClass() const;
    std::shared_ptr<NQThemeClass> listItemEvenItemThemeClass() const;
    std::shared_ptr<NQThemeClassGroupSeparator> groupSeparatorThemeClass() const;
    std::shared_ptr<NQThemeClassHorizontalSeparator> horizontalSeparatorThemeClass() const;
    bool showLineSeparator() const;
};
