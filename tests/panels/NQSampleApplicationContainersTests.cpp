// The sample application's note board: a stand-alone panel whose layout
// holds a group, a tab control with a grid and a component container on its
// pages, and section contents; loaded from a loopback server, cached, and
// read back from the cache with the same tree.

#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLayout.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementComponentContainer.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementGrid.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTab.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTabs.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "panels/NQLayoutTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NQSampleApplicationContainers = nqtest::ModelManagerTest;

// The expected layout, one row per element, parents before their children and two more spaces of
// indent for each depth. The +n numbers are not row indexes: they skip 14 and 19. The two cells of
// the last layout row split its width, the first from 0% and the second from 50%, each 50% wide.
// The list is built on the first call and shared by both checks of the test.
const std::vector<std::string>& boardTree() {
    static const std::vector<std::string> rows{
        "NQWorkWithLayoutElementTable +0 'BoardTable' align 0/0 bounds 2/15/1 grow",
        "  NQWorkWithLayoutElementRow +1 align 0/0",
        "    NQWorkWithLayoutElementCell +2 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementGroup +3 'FilterGroup' grow",
        "        NQWorkWithLayoutElementTable +4 'FilterTable' align 0/0 bounds 2/15/1 grow",
        "  NQWorkWithLayoutElementRow +5 align 0/0",
        "    NQWorkWithLayoutElementCell +6 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementTabs +7 'BoardTabs' bounds 2/15/1",
        "        NQWorkWithLayoutElementTable +8 'RecentTable' align 0/0 bounds 2/15/1 grow",
        "          NQWorkWithLayoutElementRow +9 align 0/0",
        "            NQWorkWithLayoutElementCell +10 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "              NQWorkWithLayoutElementGrid +11 'RecentGrid' bounds 2/15/1 grow",
        "                NQWorkWithLayoutElementTable +12 'CardTable' align 0/0 bounds 2/15/1 grow",
        "                NQWorkWithLayoutElementTable +13 'CompactTable' align 0/0 bounds 2/15/1 grow",
        "        NQWorkWithLayoutElementTable +15 'AboutPageTable' align 0/0 bounds 2/15/1 grow",
        "          NQWorkWithLayoutElementRow +16 align 0/0",
        "            NQWorkWithLayoutElementCell +17 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "              NQWorkWithLayoutElementComponentContainer +18 'AboutComponent' grow",
        "  NQWorkWithLayoutElementRow +20 align 0/0",
        "    NQWorkWithLayoutElementCell +21 align 0/0 rect 0,0,0,0 0%,0%,50%,100% span 1",
        "      NQWorkWithLayoutElementContent +22",
        "    NQWorkWithLayoutElementCell +23 align 0/0 grow rect 0,0,0,0 50%,0%,50%,100% span 1",
        "      NQWorkWithLayoutElementContentWithAutoGrow +24 grow",
    };
    return rows;
}

// Runs once on the loaded model and once on the cached one, so both are held to the same
// expectations. A failed ASSERT leaves only this function; the calling test goes on to its next
// step.
void expectNoteBoard(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    // The cast gives null both when no object has the name and when the object is of another type,
    // so the one assertion below covers both.
    auto board =
        std::dynamic_pointer_cast<NQWorkWithModel>(model->applicationModel()->workWithForName("NoteBoard"));
    ASSERT_NE(board, nullptr);
    const auto& panel = board->workWithLevelRoot()->detail();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->layoutsManager(), nullptr);
    const auto& layout = panel->layoutsManager()->viewPortraitLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->layoutId(), "BoardLayout");
    const auto root = layout->layoutRootElement();
    // Comparing whole lists catches a missing, extra or reordered element as well as a changed
    // one. The checks after this cover properties that the rows do not show.
    EXPECT_EQ(nqtest::layoutTreeRows(root), boardTree());

    // The tab control is looked up with false, though it sits below a row and a cell; the grid and
    // the component container, which lie inside the tab control's pages, are looked up with true.
    // If nothing is found, at(0) throws and the test fails there instead of reading past the end.
    const auto tabs = std::dynamic_pointer_cast<NQWorkWithLayoutElementTabs>(
        root->childrenOfType(NQLayoutElementType::Tabs, false).at(0));
    ASSERT_NE(tabs, nullptr);
    // The count must be a fatal check, because the indexing below is unchecked.
    ASSERT_EQ(tabs->tabs().size(), 2u);
    EXPECT_EQ(tabs->tabs()[0]->layoutElementTabCaption(), "Recent");
    EXPECT_EQ(tabs->tabs()[0]->layoutElementTabImageName(), "FieldNotesIcon");
    const auto grid = std::dynamic_pointer_cast<NQWorkWithLayoutElementGrid>(
        root->childrenOfType(NQLayoutElementType::Grid, true).at(0));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->layoutElementRootElementName(), "card");
    EXPECT_EQ(grid->layoutElementGridRowsPerPage(), 20);
    EXPECT_EQ(grid->layoutElementGridEmptyDataSetText(), "No notes yet");
    // The container lies on the second tab page, under 'AboutPageTable', so finding it also shows
    // that the search reaches beyond the first page.
    const auto about = std::dynamic_pointer_cast<NQWorkWithLayoutElementComponentContainer>(
        root->childrenOfType(NQLayoutElementType::ComponentContainer, true).at(0));
    ASSERT_NE(about, nullptr);
    // The tree row gives only the control's own name, 'AboutComponent'. What the container refers
    // to is held apart from it, as an object type and a name, and is checked here.
    EXPECT_EQ(about->layoutElementComponentObjectType(), NQObjectType::Panel);
    EXPECT_EQ(about->layoutElementComponentObjectName(), "About");
    EXPECT_NE(about->layoutElementComponentParametersDescriptor(), nullptr);
}

// The order matters: the first load has to fetch the package and fill the cache before the second
// load can be answered from it.
TEST_F(NQSampleApplicationContainers, TheNoteBoardLoadsIsCachedAndReloadsWithItsTree) {
    auto application = serverApplication();
    std::shared_ptr<NQModel> loaded = loadThroughDelegate(application);
    expectNoteBoard(loaded);

    // This load has no delegate, so the model must come as the return value of the call itself.
    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    // A different object shows that the second tree check runs on a model that was read back, not
    // on the first one handed out again.
    EXPECT_NE(cached, loaded);
    EXPECT_EQ(packageRequests(), 1u) << "the second model comes from the cache";
    expectNoteBoard(cached);
}

} // namespace
