// The sample application's note card: a stand-alone panel whose layout
// holds a data field, an image, a text block, an action and a user control,
// and whose action bar has an action, a data item and a group; loaded from a
// loopback server, cached, and read back from the cache whole.

#include "model/manager/NQModelManagerTestFixture.h"

#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/panels/NQDynamicControlService.h"
#include "NQObjectsModel/panels/NQLayoutElementCell.h"
#include "NQObjectsModel/panels/NQLayoutElementRow.h"
#include "NQObjectsModel/panels/NQLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLayout.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBar.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarActionItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarDataItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarGroupItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAction.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementImage.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTextBlock.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementUserControl.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NQSampleApplicationNoteCard = nqtest::ModelManagerTest;

// Gives the element in a cell, both indexes counted from 0, as the asked-for type. An index out of
// range throws from at(), while a cell that is empty or holds another type gives null, so callers
// can check type and position with one null test.
template <typename Kind>
std::shared_ptr<Kind> contentOf(const NQLayoutElementTable& table, std::size_t row, std::size_t cell) {
    auto cells = table.layoutElementTableRows().at(row)->layoutElementRowCells();
    return std::dynamic_pointer_cast<Kind>(cells.at(cell)->layoutElementCellElement());
}

// Walks from the model to the panel's portrait view layout, then checks the table's cells and
// after them the action bar. It runs on the loaded and on the cached model; a failed ASSERT ends
// only this walk, not the calling test.
void expectNoteCard(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    auto card =
        std::dynamic_pointer_cast<NQWorkWithModel>(model->applicationModel()->workWithForName("NoteCard"));
    ASSERT_NE(card, nullptr);
    auto panel = card->workWithLevelRoot()->detail();
    ASSERT_NE(panel, nullptr);
    // The layout is picked by orientation and mode together, here portrait and view.
    auto layout = panel->layoutForOrientation(NQUIInterfaceOrientation::Portrait, NQMode::View);
    ASSERT_NE(layout, nullptr);
    auto table = std::dynamic_pointer_cast<NQLayoutElementTable>(layout->layoutRootElement());
    ASSERT_NE(table, nullptr);

    // The cells are visited in reading order: row 0 holds the data field and the image, row 1 the
    // text block and the action, and row 2 the user control.
    auto title = contentOf<NQWorkWithLayoutElementData>(*table, 0, 0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->layoutElementDataName(), "Title");
    EXPECT_NE(title->layoutElementDataFieldDescriptor(), nullptr);
    EXPECT_EQ(title->layoutElementDataLabelCaption(), "Title");
    EXPECT_EQ(title->layoutElementDataEnterKeyCaption(), NQLayoutElementDataEnterKey::Done);
    EXPECT_TRUE(title->layoutElementAutoGrow());
    // The suggestion service is optional on a data field, so its presence is asserted before its
    // single parameter is counted.
    ASSERT_NE(title->layoutElementDataDynamicDataServiceSuggest(), nullptr);
    EXPECT_EQ(title->layoutElementDataDynamicDataServiceSuggest()->dynamicDataServiceParameters().size(), 1u);
    EXPECT_EQ(contentOf<NQWorkWithLayoutElementImage>(*table, 0, 1)->layoutElementImageName(),
              "FieldNotesLogo");
    auto hint = contentOf<NQWorkWithLayoutElementTextBlock>(*table, 1, 0);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->layoutElementTextBlockCaption(), "Share it with a friend");
    EXPECT_EQ(hint->layoutElementTextFormat(), NQLayoutElementTextFormat::HTML);
    // Kept for later: the first action bar item is compared with this action's event.
    auto share = contentOf<NQWorkWithLayoutElementAction>(*table, 1, 1);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->layoutElementActionName(), "Share");
    EXPECT_NE(share->layoutElementActionDescriptor(), nullptr);
    EXPECT_EQ(share->layoutElementActionCaption(), "Share note");
    EXPECT_EQ(share->layoutElementClassFullName(), "Action.Share");
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // without them the comma in {120, 40} would split the macro's arguments.
    EXPECT_EQ(share->layoutElementActionSize(), (NQSize{120, 40}));
    auto picker = contentOf<NQWorkWithLayoutElementUserControl>(*table, 2, 0);
    ASSERT_NE(picker, nullptr);
    // The user control carries tables of its own, apart from the layout's rows. The size is
    // asserted first because front() on an empty container is undefined.
    ASSERT_EQ(picker->tables().size(), 1u);
    EXPECT_EQ(picker->tables().front()->layoutElementControlName(), "MoodTable");

    auto bar = std::dynamic_pointer_cast<NQWorkWithLayoutActionBar>(layout->layoutActionsBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->layoutActionBarControlName(), "CardBar");
    EXPECT_EQ(bar->layoutActionBarClassFullName(), "ApplicationBars.NoteCard");
    // Three items are required before the unchecked indexing below. Each item is then cast to the
    // type expected at its position, so a changed order shows up as a null pointer.
    ASSERT_EQ(bar->actionBarItems().size(), 3u);
    auto shareItem = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(bar->actionBarItems()[0]);
    ASSERT_NE(shareItem, nullptr);
    // The two descriptors are compared with each other, not with a fixed text. In the cached model
    // this also checks that the link between the bar item and the cell's action survived the
    // archive.
    EXPECT_EQ(shareItem->eventDescriptor(), share->eventDescriptor()) << "the panel's one event";
    EXPECT_EQ(shareItem->caption(), "Share note");
    EXPECT_EQ(shareItem->actionUIThemeClass(), "Action.Share");
    auto moodItem = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarDataItem>(bar->actionBarItems()[1]);
    ASSERT_NE(moodItem, nullptr);
    // A data item wraps a data element, which answers the same name accessor as the title field in
    // the table.
    EXPECT_EQ(moodItem->dataElement()->layoutElementDataName(), "Mood");
    auto more = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarGroupItem>(bar->actionBarItems()[2]);
    ASSERT_NE(more, nullptr);
    // A group item holds a nested action bar with a control type and items of its own, so "Close"
    // is found one level down and is not among the three items counted above.
    EXPECT_EQ(more->actionGroup()->layoutActionBarControlType(), "Menu");
    auto close = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(
        more->actionGroup()->actionBarItems().at(0));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->layoutActionBarItemActionName(), "Close");
}

// The first load goes to the server and leaves the model in the cache; the second is answered by
// the call itself, without a delegate. The same checks run on both.
TEST_F(NQSampleApplicationNoteCard, LoadsFromTheServerAndComesBackWholeFromTheCache) {
    auto application = serverApplication();
    auto loaded = loadThroughDelegate(application);
    expectNoteCard(loaded);

    auto cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr) << "the cached model is answered at once";
    // If the manager handed out the first model again, the check below would say nothing about
    // what the cache kept.
    EXPECT_NE(cached, loaded);
    expectNoteCard(cached);
}

} // namespace
