// The sample application's theme holds a class of each kind of the list,
// tab, image, dashboard, separator, progress and animation families, with
// the references between them, loaded from a loopback server and reloaded
// from the cache.

#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassAnimation.h"
#include "NQObjectsModel/themes/NQThemeClassDashboard.h"
#include "NQObjectsModel/themes/NQThemeClassDashboardOption.h"
#include "NQObjectsModel/themes/NQThemeClassHorizontalSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassImage.h"
#include "NQObjectsModel/themes/NQThemeClassList.h"
#include "NQObjectsModel/themes/NQThemeClassListItemOddItem.h"
#include "NQObjectsModel/themes/NQThemeClassProgress.h"
#include "NQObjectsModel/themes/NQThemeClassTab.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageSelected.h"
#include "NQObjectsModel/themes/NQThemeClassTable.h"
#include "model/manager/NQModelManagerTestFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using NQSampleApplicationThemeKinds = nqtest::ModelManagerTest;

// The cast gives null both for a null lookup result and for a class of another kind, and the
// message names the class in either case. The check is EXPECT because GoogleTest's ASSERT macros
// need a function returning void, so a null can reach the caller.
template <typename Kind>
std::shared_ptr<Kind> kindOf(const std::shared_ptr<NQTheme>& theme, const char* name) {
    auto themeClass = std::dynamic_pointer_cast<Kind>(theme->themeClassForFullName(name));
    EXPECT_NE(themeClass, nullptr) << name;
    return themeClass;
}

void expectSampleThemeKinds(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    // The name is all lower case here, while the form kinds test asks for "FieldNotes"; both
    // spellings have to find a theme.
    const auto theme = model->applicationModel()->themeForName("fieldnotes");
    ASSERT_NE(theme, nullptr);
    const auto menu = kindOf<NQThemeClassDashboard>(theme, "Menu");
    const auto noteGrid = kindOf<NQThemeClassList>(theme, "NoteGrid");
    const auto noteTabs = kindOf<NQThemeClassTab>(theme, "NoteTabs");
    const auto icon = kindOf<NQThemeClassImage>(theme, "NoteIcon");
    const auto progress = kindOf<NQThemeClassProgress>(theme, "Progress");
    const auto syncing = kindOf<NQThemeClassAnimation>(theme, "Syncing");
    // Stops before the pointers are dereferenced below. The assertion itself does not tell which
    // one is null; the message from kindOf does.
    ASSERT_TRUE(menu && noteGrid && noteTabs && icon && progress && syncing);

    // The references are compared by pointer, so following one must lead to the same object as
    // looking its name up in the theme.
    EXPECT_EQ(menu->dashboardGridClass(), noteGrid);
    EXPECT_EQ(menu->dashboardTabClass(), noteTabs);
    EXPECT_EQ(kindOf<NQThemeClassDashboardOption>(theme, "MenuItem")->imageThemeClass(), icon);
    EXPECT_FALSE(noteGrid->showLineSeparator());
    EXPECT_EQ(noteGrid->listItemOddItemThemeClass(),
              kindOf<NQThemeClassListItemOddItem>(theme, "GridRowOdd"));
    EXPECT_EQ(noteGrid->horizontalSeparatorThemeClass(),
              kindOf<NQThemeClassHorizontalSeparator>(theme, "NoteLine"));
    // Reads the height through the list's reference, which shows that the referenced class carries
    // its own values and is not a bare placeholder.
    EXPECT_EQ(noteGrid->horizontalSeparatorThemeClass()->height(), 1);
    EXPECT_TRUE(kindOf<NQThemeClassTable>(theme, "Table")->showLineSeparator());
    EXPECT_EQ(noteTabs->tabsPosition(), NQThemeClassTabPosition::Bottom);
    EXPECT_EQ(noteTabs->tabStripHeight(), 44);
    EXPECT_EQ(noteTabs->selectedTabPageClass(),
              kindOf<NQThemeClassTabPageSelected>(theme, "TabPageSelected"));
    // Read by property name, so the result is an NQValue and the expected size has to be wrapped
    // as a real number.
    EXPECT_EQ(noteTabs->selectedTabPageClass()->propertyValueForName("fontSize"), NQValue::real(11));
    EXPECT_EQ(icon->scaleType(), NQImageScaleType::ScaleAspectFillKeepingAspect);
    EXPECT_EQ(icon->width(), 24u);
    EXPECT_TRUE(icon->imageLoadingIndicator());
    EXPECT_EQ(progress->animationClassReference(), syncing);
    // A reference that the sample leaves out is null; no default class takes its place.
    EXPECT_EQ(progress->titleClassReference(), nullptr) << "the sample names no title class";
    EXPECT_EQ(syncing->typeIdentifier(), "spinner");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would split the macro's arguments.
    EXPECT_EQ(syncing->width(), (_nqLayoutDimension{32, NQLayoutDimensionUnit::Point}));
}

// Loads from the server first, then asks the same manager again, so that the second model can come
// from the cache.
TEST_F(NQSampleApplicationThemeKinds, LoadFromTheServerAndReloadFromTheCache) {
    auto application = serverApplication();
    std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
    expectSampleThemeKinds(loaded);

    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached, loaded);
    EXPECT_EQ(packageRequests(), 1u) << "the second model comes from the cache";
    // Repeating the whole set on the cached model shows that the values, and the references
    // between classes, survive being stored and read back.
    expectSampleThemeKinds(cached);
}

} // namespace
