// Groups, tab controls, section contents, component containers and grids:
// what they read, their failures (with where they were met) and what their
// archive keeps.

#include "panels/NQLayoutTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementComponentContainer.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContent.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContentWithAutoGrow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementGrid.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementGroup.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTab.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTabs.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "resources/NQResourcesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nqtest::json;
using Element = NQWorkWithLayoutElement::Element;
using Display = NQLayoutElementContentDisplayType;

// The tests go through the reader by kind, the same entry for each element, so they also cover
// which class a kind builds.
class NQLayoutContainerElementsTest : public testing::Test {
protected:
    NQLayoutContainerElementsTest() { NQObjectsModelInitialize(); }

    // The element of the kind registered under `kind`.
    template <typename T> std::shared_ptr<T> element(std::string_view kind, std::string_view text) {
        // The kind is also the first part of an error's path, as in "group.table".
        auto read =
            NQWorkWithLayoutElement::workWithLayoutElementOfKind(reading, kind, json(text), context.get());
        // Checks with EXPECT and not ASSERT, because the fatal checks of GoogleTest need a
        // function that returns void. After a failure the caller gets a null pointer.
        EXPECT_TRUE(read) << nqtest::layoutFailure(read);
        // Gives null if the kind built another class than the one asked for, which the next check
        // reports.
        auto built = read ? std::dynamic_pointer_cast<T>(*read) : nullptr;
        EXPECT_NE(built, nullptr) << text;
        return built;
    }
    // The text of the error and where it was met.
    std::string failure(std::string_view kind, std::string_view text) {
        // The result is the error text, " at " and the path, and "no error" when the read
        // succeeds, so that a case which wrongly passes shows up in the comparison.
        auto read =
            NQWorkWithLayoutElement::workWithLayoutElementOfKind(reading, kind, json(text), context.get());
        return read ? "no error"
                    : nqtest::layoutFailure(read) + " at " +
                          NQReadContext::pathOfError(read.error()).value_or("");
    }

    // One layout context and one reading context serve all the elements that a test builds through
    // the two helpers.
    std::shared_ptr<NQWorkWithLayoutModelLoadContext> context = nqtest::layoutContext();
    NQReadContext reading;
};

// Paths name the keys down to the faulty value. A list adds an index, and a single "item" is read
// as a list of one, so "item": "One" fails at "tab.item[0]". A group takes one table and no list,
// so its path is "group.table" without an index.
TEST_F(NQLayoutContainerElementsTest, MalformedElementsFailWithTheirTextsAndPaths) {
    // Several rows differ in whether "@controlName" is given, since the text adds "for control"
    // and the name only then. A tab control with no "item" and one with an empty list both count
    // as 0 tabs. A grid whose one table is named "Wide" fails without "@defaultTable", because the
    // layout then looked for is "default"; the path still ends in "@defaultTable", the key that
    // would have chosen it.
    const struct {
        std::string_view kind;
        std::string_view metadata;
        std::string expected;
    } cases[] = {
        {"group", R"({"@caption": "Box"})", "Table layout element has invalid metadata at group.table"},
        {"tab", R"({"item": "One"})", "Tab layout element has invalid metadata at tab.item[0]"},
        {"tab", R"({"@controlName": "Pages"})", "Tabs layout element has 0 tabs for control 'Pages' at tab"},
        {"tab", R"({"item": []})", "Tabs layout element has 0 tabs at tab"},
        {"tab", R"({"item": [{"table": {}}, {"table": []}]})",
         "Layout element has invalid metadata at tab.item[1].table"},
        {"oneContent", R"([])", "Content layout element has invalid metadata at oneContent"},
        {"allContent", R"({"@content": "Notes", "parameters": []})",
         "Action parameters invalid metadata. at allContent.parameters"},
        {"component", R"({"@controlName": "C", "@object": "1db606f2-af09-4cf9-a3b5-b481519d28f6-Note"})",
         "Invalid component object: '1db606f2-af09-4cf9-a3b5-b481519d28f6-Note' for control 'C' at "
         "component.@object"},
        {"component", R"({"@object": "About"})", "Invalid component object: 'About' at component.@object"},
        {"grid", R"({"@controlName": "G"})",
         "Grid layout element metadata has no item layout for control 'G' at grid"},
        {"grid", R"({"@controlName": "G", "table": ["x"]})",
         "Grid layout element has an item layout invalid metadata for control 'G' at grid.table[0]"},
        {"grid", R"({"table": [{}, {"row": "x"}]})",
         "Layout element has invalid metadata at grid.table[1].row"},
        {"grid", R"({"@controlName": "G", "table": {"@layoutName": "Wide"}})",
         "Grid layout element default item layout not found for control 'G' at grid.@defaultTable"},
        {"grid", R"({"table": [{}, {"@layoutName": "Wide"}], "@defaultSelectedItemLayout": "Narrow"})",
         "Grid layout element default selected item layout not found at grid.@defaultSelectedItemLayout"},
    };
    // Compares the whole text, so a changed word, control name or path shows up here.
    for (const auto& c : cases) {
        EXPECT_EQ(failure(c.kind, c.metadata), c.expected) << c.metadata;
    }
}

// "@AutoGrow" counts as true when it is missing, and an empty caption as none.
TEST_F(NQLayoutContainerElementsTest, AGroupFramesAPlainTableAndGrowsByDefault) {
    auto group = element<NQWorkWithLayoutElementGroup>(
        "group", R"({"@caption": "Details", "table": {"@controlName": "Inner", "@tableType": "Chart"}})");
    // The first getter gives the caption as written, the second its translation. No language is
    // set up in this test, and both give the same text.
    EXPECT_EQ(group->caption(), "Details");
    EXPECT_EQ(group->layoutElementGroupCaption(), "Details");
    EXPECT_TRUE(group->layoutElementAutoGrow());
    ASSERT_NE(group->layoutElementGroupElement(), nullptr);
    EXPECT_EQ(group->layoutElementGroupElement()->layoutElementControlName(), "Inner");
    // The group takes its id before its table is read, the reverse of a tab page, which takes its
    // id after its table.
    EXPECT_GT(group->layoutElementGroupElement()->layoutElementId(), group->layoutElementId());
    // The flag is given here as the text "False"; the archive test below gives other flags as JSON
    // booleans.
    EXPECT_FALSE(element<NQWorkWithLayoutElementGroup>("group", R"({"@AutoGrow": "False", "table": {}})")
                     ->layoutElementAutoGrow());
    EXPECT_EQ(element<NQWorkWithLayoutElementGroup>("group", R"({"@caption": "", "table": {}})")
                  ->layoutElementGroupCaption(),
              std::nullopt);
}

// The two pages complement each other: the first sets most keys, the second leaves them out and
// shows the defaults.
TEST_F(NQLayoutContainerElementsTest, TabPagesKeepTheirKeysAndTakeTheirIdsAfterTheirTables) {
    auto tabs = element<NQWorkWithLayoutElementTabs>("tab", R"({
        "@tabsBehavior": "Scroll", "@tabsNavigation": "True",
        "@moreButtonSelectedImage": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-More",
        "@scrollLeftIndicator": "Left",
        "@expandBounds": "Background Only", "@expandDirection": "Top",
        "item": [
          {"@itemControlName": "First", "@caption": "One", "@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Star",
           "@imagePosition": "Behind Text", "@class": "Tab.Off", "@selClass": "Tab.On",
           "table": {"row": {"cell": {"table": {}}}}},
          {"@unselectedImage": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Moon", "@visible": "False",
           "@itemEnabled": "False", "@enabled": "True", "table": {}}
        ]})");
    // The pages are indexed below, so a wrong number of them has to end the test here.
    ASSERT_EQ(tabs->tabs().size(), 2u);
    EXPECT_EQ(tabs->layoutElementTabsBehavior(), NQLayoutElementTabsBehavior::Scroll);
    EXPECT_TRUE(tabs->layoutElementTabsNavigation());
    // An image is written as an identifier, a dash and a name, and the name alone is kept.
    EXPECT_EQ(tabs->layoutElementTabsMoreButtonSelectedImageName(), "More");
    EXPECT_EQ(tabs->layoutElementTabsScrollLeftIndicatorImageName(), std::nullopt)
        << "not an image reference";
    // "Background Only" and "Top" are kept as the numbers 2 and 1.
    EXPECT_EQ(tabs->layoutElementExpandableBounds(), 2);
    EXPECT_EQ(tabs->layoutElementExpandDirection(), 1);

    // A reference into the page owned by the control, so it holds for as long as "tabs" does.
    const auto& first = *tabs->tabs()[0];
    EXPECT_EQ(first.layoutElementTabControlName(), "First");
    EXPECT_EQ(first.layoutElementTabCaption(), "One");
    EXPECT_EQ(first.layoutElementTabImageName(), "Star");
    // Each image stands in for the other: this page gives "@image" alone and the second
    // "@unselectedImage" alone, and both pages answer with one name for the two states.
    EXPECT_EQ(first.layoutElementTabUnselectedImageName(), "Star");
    EXPECT_EQ(first.layoutElementTabImagePosition(), NQActionUIImagePosition::BehindText);
    EXPECT_EQ(first.layoutElementTabUnselectedClassFullName(), "Tab.Off");
    EXPECT_EQ(first.layoutElementTabSelectedClassFullName(), "Tab.On");
    EXPECT_TRUE(first.layoutElementTabVisible());
    // The base for the next check; the ids are compared relative to it, because their absolute
    // values depend on what was built before.
    const uint64_t firstTableId = first.tabElement()->layoutElementId();
    // With n for the page's table, its row takes n + 1, the cell n + 2 and the inner table n + 3,
    // which leaves n + 4 for the page. Reading the page's id before its table would change the ids
    // of everything inside it.
    EXPECT_EQ(first.layoutElementTabControlId(), firstTableId + 4)
        << "after its table, row, cell and inner table";

    const auto& second = *tabs->tabs()[1];
    EXPECT_EQ(second.layoutElementTabImageName(), "Moon");
    EXPECT_EQ(second.layoutElementTabUnselectedImageName(), "Moon");
    // The page gives no "@imagePosition", and the image then goes above the text.
    EXPECT_EQ(second.layoutElementTabImagePosition(), NQActionUIImagePosition::AboveText);
    EXPECT_FALSE(second.layoutElementTabVisible());
    EXPECT_FALSE(second.layoutElementTabEnabled()) << "the page's \"@enabled\" is not read";
    EXPECT_EQ(second.layoutElementTabCaption(), std::nullopt);

    // The children of the control are the pages' tables and not the pages themselves, which a
    // search through the layout relies on.
    ASSERT_EQ(tabs->childElements().size(), 2u);
    EXPECT_EQ(tabs->childElements()[1], second.tabElement());
}

TEST_F(NQLayoutContainerElementsTest, ATabControlIsSearchedThroughItsPagesTables) {
    // The first page has an empty table. The second has one row of two cells, with a group in the
    // first, which has a table of its own, and a plain table in the second.
    auto tabs = element<NQWorkWithLayoutElementTabs>("tab", R"({"item": [{"table": {}},
                            {"table": {"row": {"cell": [{"group": {"table": {}}}, {"table": {}}]}}}]})");
    // The second argument says whether to search below the pages' tables. With false those tables
    // are the whole search.
    EXPECT_TRUE(tabs->hasChildOfType(NQLayoutElementType::Table, false));
    EXPECT_FALSE(tabs->hasChildOfType(NQLayoutElementType::Group, false)) << "only the pages' tables";
    // The group is inside the second page's table, so it takes the deep search to find it.
    EXPECT_TRUE(tabs->hasChildOfType(NQLayoutElementType::Group, true));
    EXPECT_EQ(tabs->childrenOfType(NQLayoutElementType::Table, false).size(), 2u);
    // Each page's table, then the tables inside it; a group is not searched into.
    const auto tables = tabs->childrenOfType(NQLayoutElementType::Table, true);
    // Two page tables and the one in the second cell. The group's own table would make four.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0], tabs->tabs()[0]->tabElement());
    EXPECT_EQ(tables[1], tabs->tabs()[1]->tabElement());
    // The row and its two cells alone take three ids after the page's table, so a table in the
    // second cell lies beyond that id plus three.
    EXPECT_GT(tables[2]->layoutElementId(), tables[1]->layoutElementId() + 3);
    // A type that is not met gives an empty list, not an error.
    EXPECT_TRUE(tabs->childrenOfType(NQLayoutElementType::Grid, true).empty());
}

// A "Section: " before the name is dropped, and the display is read without regard to case. Naming
// a section turns a tab display into an inline one and drops its tab class, while a link stays a
// link. A missing display means inline, and an unknown one gives None.
TEST_F(NQLayoutContainerElementsTest, AContentShowsItsSectionAsItsDisplaySays) {
    const struct {
        std::string_view metadata;
        std::optional<std::string> content;
        Display display;
        // Expected only where the display ends up as a tab; the second row gives
        // "@tabSectionClass" as well but is shown inline.
        std::optional<std::string> tabClass;
        // Whether the element built is of the class that can grow. In these rows that goes with
        // the inline display.
        bool growing;
    } cases[] = {
        {R"({"@content": "Section: Notes"})", "Notes", Display::Inline, std::nullopt, true},
        {R"({"@content": "Notes", "@display": "TAB", "@tabSectionClass": "T"})", "Notes", Display::Inline,
         std::nullopt, true},
        {R"({"@display": "Tab", "@tabSectionClass": "T"})", std::nullopt, Display::Tab, "T", false},
        {R"({"@display": "LINK"})", std::nullopt, Display::Link, std::nullopt, false},
        {R"({"@content": "Notes", "@display": "link"})", "Notes", Display::Link, std::nullopt, false},
        {R"({"@display": "inline"})", std::nullopt, Display::Inline, std::nullopt, true},
        {R"({"@display": "Other", "parameters": []})", std::nullopt, Display::None, std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto content = element<NQWorkWithLayoutElementContent>("oneContent", c.metadata);
        // Ends the test on a null element, which the checks below would dereference.
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->layoutElementContent(), c.content) << c.metadata;
        EXPECT_EQ(content->layoutElementContentDisplay(), c.display) << c.metadata;
        EXPECT_EQ(content->layoutElementContentClassFullName(), c.tabClass) << c.metadata;
        // Growing is a matter of the class built, so it is tested by a cast and not by a getter.
        EXPECT_EQ(std::dynamic_pointer_cast<NQWorkWithLayoutElementContentWithAutoGrow>(content) != nullptr,
                  c.growing)
            << c.metadata;
    }
    // A named section without "@display" is inline and so of the growing class. "@AutoGrow" set to
    // "False" does not change the class, only what it answers. The section's two parameters are
    // read into one descriptor.
    auto withParameters = element<NQWorkWithLayoutElementContent>(
        "allContent", R"({"@content": "Notes", "@showSectionTitle": "True", "@AutoGrow": "False",
                          "parameters": {"parameter": [{"@value": "1"}, {"@value": "'A'"}]}})");
    EXPECT_TRUE(withParameters->layoutElementContentShowTitle());
    ASSERT_NE(withParameters->parametersDescriptor(), nullptr);
    EXPECT_EQ(withParameters->parametersDescriptor()->parameters().size(), 2u);
    EXPECT_FALSE(std::dynamic_pointer_cast<NQWorkWithLayoutElementContentWithAutoGrow>(withParameters)
                     ->layoutElementAutoGrow());
}

TEST_F(NQLayoutContainerElementsTest, DefaultContentsLinkOrShowASectionOrAll) {
    // Built from a name and not from metadata. Without a name the element stands for all the
    // sections: its content stays empty and its control name is "AllSections.nq".
    auto all =
        NQWorkWithLayoutElementContent::defaultLinkWorkWithLayoutElementContentWithComponenet(std::nullopt);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->layoutElementControlName(), "AllSections.nq");
    EXPECT_EQ(all->layoutElementContent(), std::nullopt);
    EXPECT_EQ(all->layoutElementContentDisplay(), Display::Link);
    // With a name, the control name is that name and ".nq". Being inline, the element is of the
    // growing class, like one read from metadata.
    auto notes =
        NQWorkWithLayoutElementContent::defaultInlineWorkWithLayoutElementContentWithComponenet("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->layoutElementControlName(), "Notes.nq");
    EXPECT_EQ(notes->layoutElementContent(), "Notes");
    EXPECT_EQ(notes->layoutElementContentDisplay(), Display::Inline);
    EXPECT_NE(std::dynamic_pointer_cast<NQWorkWithLayoutElementContentWithAutoGrow>(notes), nullptr);
}

TEST_F(NQLayoutContainerElementsTest, AComponentContainerEmbedsAMenuAWorkWithOrAPanel) {
    // Empty metadata is accepted: the container then embeds nothing, and its type is None instead
    // of an error. Malformed references such as "About" do fail, as the cases further up show.
    auto none = element<NQWorkWithLayoutElementComponentContainer>("component", R"({})");
    EXPECT_EQ(none->layoutElementComponentObjectType(), NQObjectType::None);
    EXPECT_EQ(none->layoutElementComponentObjectName(), std::nullopt);
    EXPECT_TRUE(none->layoutElementAutoGrow());
    EXPECT_TRUE(none->childElements().empty());
    // The identifier before the last dash settles the type of the object and the rest is its name,
    // so this reference gives a panel called "About". "@objectPanel" names the component inside
    // it.
    auto about = element<NQWorkWithLayoutElementComponentContainer>(
        "component", R"({"@object": "d82625fd-5892-40b0-99c9-5c8559c197fc-About", "@objectPanel": "Detail",
                         "@AutoGrow": "False", "parameters": {"parameter": {"@value": "7"}}})");
    EXPECT_EQ(about->layoutElementComponentObjectType(), NQObjectType::Panel);
    EXPECT_EQ(about->layoutElementComponentObjectName(), "About");
    EXPECT_EQ(about->layoutElementComponentObjectComponent(), "Detail");
    EXPECT_FALSE(about->layoutElementAutoGrow());
    ASSERT_NE(about->layoutElementComponentParametersDescriptor(), nullptr);
    // "parameter" is a single object here and counts as a list of one.
    EXPECT_EQ(about->layoutElementComponentParametersDescriptor()->actionParametersDescriptors().size(), 1u);
    // The same form of reference with another identifier, which gives another type.
    EXPECT_EQ(element<NQWorkWithLayoutElementComponentContainer>(
                  "component", R"({"@object": "9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Home"})")
                  ->layoutElementComponentObjectType(),
              NQObjectType::Dashboard);
}

// These conversions are static, so they are tested on single values without building a grid.
TEST_F(NQLayoutContainerElementsTest, GridCodesComeFromTheirTexts) {
    // -1 stands for the default: a missing value, "<default>", a negative number and a list all
    // give it. 0 stands for no limit, and a text that is no number, such as "many", gives 0 too.
    // Numbers may come as text, and true counts as 1.
    const std::pair<std::string_view, int64_t> rows[] = {
        {"{}", -1},
        {R"("<default>")", -1},
        {R"("<unlimited>")", 0},
        {R"("25")", 25},
        {"-5", -1},
        {"12", 12},
        {"true", 1},
        {"[]", -1},
        {R"("many")", 0},
    };
    for (const auto& [text, expected] : rows) {
        // The text "{}" is a marker for a missing value in this table; it is replaced by a null
        // value and not parsed as an empty dictionary.
        const NQValue value = text == "{}" ? NQValue() : json(text);
        EXPECT_EQ(NQWorkWithLayoutElementGrid::rowsPerPageFromMetadata(value), expected) << text;
    }
    using ShowSelector = NQLayoutElementGridShowSelector;
    // A missing value, "No" and a value that is not a text all give Never, so an odd value hides
    // the selector instead of failing the grid.
    EXPECT_EQ(NQWorkWithLayoutElementGrid::showSelectorFromMetadata(NQValue()), ShowSelector::Never);
    EXPECT_EQ(NQWorkWithLayoutElementGrid::showSelectorFromMetadata(json(R"("No")")), ShowSelector::Never);
    EXPECT_EQ(NQWorkWithLayoutElementGrid::showSelectorFromMetadata(json("3")), ShowSelector::Never);
    EXPECT_EQ(NQWorkWithLayoutElementGrid::showSelectorFromMetadata(json(R"("Always")")),
              ShowSelector::Always);
    EXPECT_EQ(NQWorkWithLayoutElementGrid::showSelectorFromMetadata(json(R"("OnAction")")),
              ShowSelector::OnAction);
    using SelectionType = NQLayoutElementGridSelectionType;
    // The texts are matched with their case: the last row differs from the one before it in its
    // first letter alone and falls back to the platform's default. "No selection" shares its
    // result with "Auto deselect".
    const std::pair<std::string_view, SelectionType> selections[] = {
        {R"("Platform Default")", SelectionType::PlatformDefault},
        {R"("Auto deselect")", SelectionType::AutoDeselect},
        {R"("No selection")", SelectionType::AutoDeselect},
        {R"("Keep selection while executing")", SelectionType::KeepWhileExecuting},
        {R"("Keep until new selection")", SelectionType::KeepUntilNewSelection},
        {R"("keep until new selection")", SelectionType::PlatformDefault},
    };
    for (const auto& [text, expected] : selections) {
        EXPECT_EQ(NQWorkWithLayoutElementGrid::selectionTypeFromMetadata(json(text)), expected) << text;
    }
}

TEST_F(NQLayoutContainerElementsTest, AGridFindsItsItemLayoutsByLowerCasedName) {
    // The names of the item layouts are lower-cased when read. "Wide" and "wide" therefore share
    // one entry, which the later table W2 takes, and three tables leave two layouts.
    // "@defaultTable" is lower-cased too, so "WIDE" finds that entry.
    auto grid = element<NQWorkWithLayoutElementGrid>("grid", R"({
        "@controlName": "Notes", "@defaultTable": "WIDE", "@defaultSelectedItemLayout": "Narrow",
        "@collection": "Items", "@DataProvider": "DP", "@rows": "<unlimited>", "@emptyDataSetText": "Nothing",
        "@selectionType": "No selection", "@showSelector": "Always", "@selectionFlag": "Picked",
        "@pullToRefresh": "True", "CustomProperties": {},
        "table": [{"@layoutName": "Wide", "@controlName": "W1"}, {"@layoutName": "wide", "@controlName": "W2"},
                  {"@layoutName": "Narrow"}]})");
    EXPECT_EQ(grid->layoutElementsByName().size(), 2u) << "the later of two names differing in case";
    EXPECT_EQ(grid->layoutElementRootElementName(), "wide");
    EXPECT_EQ(grid->layoutElementRootElement()->layoutElementControlName(), "W2");
    // Here the name must already be lower-cased: "narrow" finds its layout.
    EXPECT_EQ(grid->layoutElementRootElementWithLayoutName("narrow"),
              grid->layoutElementsByName().at("narrow"));
    // The getter does not lower-case what it is given. "Narrow" is therefore unknown to it, and an
    // unknown name gives the default layout, not null.
    EXPECT_EQ(grid->layoutElementRootElementWithLayoutName("Narrow"), grid->layoutElementRootElement());
    EXPECT_EQ(grid->layoutElementRootElementWithLayoutName(std::nullopt), grid->layoutElementRootElement());
    // Lower-cased when read, unlike the argument of the getter above, so this name can be passed
    // to that getter as it is.
    EXPECT_EQ(grid->layoutElementGridDefaultSelectedRootElementName(), "narrow");
    EXPECT_EQ(grid->layoutElementCollectionDataName(), "Items");
    EXPECT_EQ(grid->layoutElementGridDataProviderName(), "DP");
    // The 0 that "<unlimited>" stands for.
    EXPECT_EQ(grid->layoutElementGridRowsPerPage(), 0);
    EXPECT_EQ(grid->layoutElementGridEmptyDataSetText(), "Nothing");
    EXPECT_EQ(grid->layoutElementGridSelectionType(), NQLayoutElementGridSelectionType::AutoDeselect);
    EXPECT_EQ(grid->layoutElementGridShowSelector(), NQLayoutElementGridShowSelector::Never)
        << "without multiple selection";
    // "@selectionFlag" is given above but dropped like "@showSelector", since the grid does not
    // turn on multiple selection.
    EXPECT_EQ(grid->layoutElementGridSelectionFlagDataName(), std::nullopt);
    EXPECT_TRUE(grid->layoutElementGridPullToRefresh());
    EXPECT_EQ(grid->layoutElementGridCustomProperties(), nullptr) << "an empty dictionary gives none";
    EXPECT_TRUE(grid->childElements().empty());
    EXPECT_FALSE(grid->hasChildOfType(NQLayoutElementType::Table, true)) << "item layouts are not children";

    // The counterpart of the grid above: multiple selection is on, so the selector and the flag
    // are kept. There is one item layout, without a name.
    auto single = element<NQWorkWithLayoutElementGrid>("grid", R"({
        "@defaultSelectedItemLayout": "Missing", "@enableMultipleSelection": "True", "@showSelector": "Always",
        "@selectionFlag": "Picked", "CustomProperties": {"@Columns": "2"}, "table": {}})");
    // A table without "@layoutName" is entered as "default", which is also the name looked for
    // when "@defaultTable" is missing.
    EXPECT_EQ(single->layoutElementRootElementName(), "default");
    // With two layouts the same kind of unknown name is an error, as the failure cases show.
    EXPECT_EQ(single->layoutElementGridDefaultSelectedRootElementName(), std::nullopt)
        << "dropped with one item layout";
    EXPECT_EQ(single->layoutElementGridShowSelector(), NQLayoutElementGridShowSelector::Always);
    EXPECT_EQ(single->layoutElementGridSelectionFlagDataName(), "Picked");
    ASSERT_NE(single->layoutElementGridCustomProperties(), nullptr);
    // Custom properties keep the "@" of their metadata key, so they have to be asked for with it.
    EXPECT_EQ(single->layoutElementGridCustomProperties()->getPropertyValue("@Columns").asString(), "2");
    // "(None)" means no layout for the selected item, and it is not looked up among the two given.
    // The raw string needs its "json" delimiter because the text itself holds a parenthesis
    // followed by a quote, which would end a plain one.
    EXPECT_EQ(element<NQWorkWithLayoutElementGrid>(
                  "grid",
                  R"json({"@defaultSelectedItemLayout": "(None)", "table": [{}, {"@layoutName": "B"}]})json")
                  ->layoutElementGridDefaultSelectedRootElementName(),
              std::nullopt);
}

// Each element is read from metadata, archived and decoded, so the checks cover values after their
// conversion and not the original texts.
TEST_F(NQLayoutContainerElementsTest, TheArchiveKeepsWhatEachKindRead) {
    auto tabs = nqtest::roundTrip<NQWorkWithLayoutElementTabs>(element<NQWorkWithLayoutElementTabs>(
        "tab", R"({"@tabsBehavior": "Scroll", "item": {"@caption": "One", "@selClass": "On",
                   "@unselectedImage": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Moon", "@itemEnabled": false,
                   "@imagePosition": "After Text", "table": {}}})"));
    ASSERT_NE(tabs, nullptr);
    // A single "item" object gives one page, and the checks below index it.
    ASSERT_EQ(tabs->tabs().size(), 1u);
    EXPECT_EQ(tabs->layoutElementTabsBehavior(), NQLayoutElementTabsBehavior::Scroll);
    EXPECT_EQ(tabs->tabs()[0]->layoutElementTabCaption(), "One");
    EXPECT_EQ(tabs->tabs()[0]->layoutElementTabSelectedClassFullName(), "On");
    // The metadata gives "@unselectedImage" alone. The name it lends to the selected state is
    // still there after decoding.
    EXPECT_EQ(tabs->tabs()[0]->layoutElementTabImageName(), "Moon");
    EXPECT_EQ(tabs->tabs()[0]->layoutElementTabImagePosition(), NQActionUIImagePosition::AfterText);
    EXPECT_FALSE(tabs->tabs()[0]->layoutElementTabEnabled());
    // The page's table is again a child of the decoded control, so searching it works as before.
    EXPECT_EQ(tabs->childElements().size(), 1u);

    // No section is named here, because with one the display would become inline and the tab class
    // would be lost.
    auto content = nqtest::roundTrip<NQWorkWithLayoutElementContent>(element<NQWorkWithLayoutElementContent>(
        "oneContent", R"({"@display": "tab", "@tabSectionClass": "T", "@showSectionTitle": true})"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->layoutElementContentDisplay(), Display::Tab);
    EXPECT_EQ(content->layoutElementContentClassFullName(), "T");
    EXPECT_TRUE(content->layoutElementContentShowTitle());

    // The type and the component have to come back without the metadata they were read from.
    auto component = nqtest::roundTrip<NQWorkWithLayoutElementComponentContainer>(
        element<NQWorkWithLayoutElementComponentContainer>(
            "component", R"({"@object": "15cf49b5-fc38-4899-91b5-395d02d79889-Notes", "@objectPanel": "List",
                             "parameters": {"parameter": {"@value": "7"}}})"));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->layoutElementComponentObjectType(), NQObjectType::WorkWith);
    EXPECT_EQ(component->layoutElementComponentObjectComponent(), "List");
    EXPECT_NE(component->layoutElementComponentParametersDescriptor(), nullptr);

    auto grid = nqtest::roundTrip<NQWorkWithLayoutElementGrid>(element<NQWorkWithLayoutElementGrid>(
        "grid",
        R"({"@defaultTable": "B", "@defaultSelectedItemLayout": "A", "@rows": 25, "@inverseLoad": true,
                    "@enableMultipleSelection": true, "@selectionFlagFieldSpecifier": "Flag",
                    "@dataInSelection": "Picked", "CustomProperties": {"@Columns": "2"},
                    "table": [{"@layoutName": "A"}, {"@layoutName": "B", "@controlName": "BTable"}]})"));
    ASSERT_NE(grid, nullptr);
    // The default layout is given as "B" and entered as "b". Decoding has to restore both the
    // layouts and the default's name for the right table to be found.
    EXPECT_EQ(grid->layoutElementRootElement()->layoutElementControlName(), "BTable");
    // Kept in its lower-cased form, the one under which the layouts are entered.
    EXPECT_EQ(grid->layoutElementGridDefaultSelectedRootElementName(), "a");
    EXPECT_EQ(grid->layoutElementGridRowsPerPage(), 25);
    EXPECT_TRUE(grid->layoutElementGridInverseLoading());
    EXPECT_TRUE(grid->layoutElementGridEnableMultipleSelection());
    EXPECT_EQ(grid->layoutElementGridSelectionFlagFieldSpecifier(), "Flag");
    EXPECT_EQ(grid->dataInSelection(), "Picked");
    ASSERT_NE(grid->layoutElementGridCustomProperties(), nullptr);
}

// The archives are written by hand, so that each can lack the one thing its kind cannot do
// without.
TEST_F(NQLayoutContainerElementsTest, AnArchiveWithoutWhatAKindNeedsIsRefused) {
    // A real table, for the grid's archive to hold as an item layout.
    auto table = element<NQWorkWithLayoutElementTable>("table", R"({})");
    // Writes the element id that the archives have in common, so that a refusal comes from what
    // the kind itself lacks and not from a missing id.
    auto base = [](NQKeyedArchiver& coder) { coder.encodeUnsignedInteger(900, "elementId.nq"); };
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementGroup>(base), nullptr)
        << "a group without its table";
    // The key for the pages is present but its list is empty, which is refused just as metadata
    // with 0 tabs is.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementTabs>([&](NQKeyedArchiver& coder) {
                  base(coder);
                  coder.encodeObjectArray(std::vector<std::shared_ptr<NQWorkWithLayoutElementTab>>{},
                                          "tabs.nq");
              }),
              nullptr)
        << "a tab control without pages";
    // The archive has one layout, "a", and names "default" as its default. Decoding has to check
    // this, since the root element is looked up by that name.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementGrid>([&](NQKeyedArchiver& coder) {
                  base(coder);
                  coder.encodeObjectDictionary(NQWorkWithLayoutElementGrid::Tables{{"a", table}}, "res.nq");
                  coder.encodeString("default", "defaultItemTableLayoutName.nq");
              }),
              nullptr)
        << "a grid whose item layouts lack the default one";
    // The number in an archive is checked before it is taken as a display, so 4 is refused and not
    // turned into an unknown value.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementContent>([&](NQKeyedArchiver& coder) {
                  base(coder);
                  coder.encodeInteger(4, "display.nq");
              }),
              nullptr)
        << "a display out of range";
}

// Does not share the fixture above: it needs makeCurrent() from its base, and it reads its
// elements without a layout context.
class NQLayoutContainerCaptions : public nqtest::CurrentLanguageTest {};

// Captions and texts are kept as written and translated on every read, so
// they follow the current language, also from the cache.
TEST_F(NQLayoutContainerCaptions, AreTranslatedWhenRead) {
    // Called in the test itself, as this fixture has no constructor to do it. It has to come
    // before the first element is read by kind.
    NQObjectsModelInitialize();
    auto resources =
        NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    // The resources must be current before the language is updated on the next line, and before an
    // element is read.
    makeCurrent(resources);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    NQReadContext reading;
    // Returns the decoded copy and not the element read, so the checks below are about a caption
    // that has gone through an archive. A failed read passes on a null pointer, which the
    // assertions below catch.
    auto read = [&](std::string_view kind, std::string_view text) {
        auto built = NQWorkWithLayoutElement::workWithLayoutElementOfKind(reading, kind, json(text), nullptr);
        EXPECT_TRUE(built) << nqtest::layoutFailure(built);
        return nqtest::roundTrip<NQWorkWithLayoutElement>(built ? *built : nullptr);
    };
    // The round trip is typed by the base class, so this cast also shows that the archive restored
    // the concrete kind.
    auto group = std::dynamic_pointer_cast<NQWorkWithLayoutElementGroup>(
        read("group", R"({"@caption": "Customer", "table": {}})"));
    auto tabs = std::dynamic_pointer_cast<NQWorkWithLayoutElementTabs>(
        read("tab", R"({"item": {"@caption": "Customer", "table": {}}})"));
    auto grid = std::dynamic_pointer_cast<NQWorkWithLayoutElementGrid>(
        read("grid", R"({"@emptyDataSetText": "Customer", "table": {}})"));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(grid, nullptr);

    // The language changes after the elements were built and decoded, and none of them is told. A
    // translation stored while reading would still be in English.
    EXPECT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    // The text as written does not follow the language; it is what the translation is looked up
    // by.
    EXPECT_EQ(group->caption(), "Customer");
    EXPECT_EQ(group->layoutElementGroupCaption(), "Cliente");
    EXPECT_EQ(tabs->tabs().at(0)->layoutElementTabCaption(), "Cliente");
    EXPECT_EQ(grid->layoutElementGridEmptyDataSetText(), "Cliente");
    // Switching back gives the first text again, so translating did not overwrite the caption that
    // was kept.
    EXPECT_TRUE(resources->setCurrentLanguageNamed("English"));
    EXPECT_EQ(group->layoutElementGroupCaption(), "Customer");
}

} // namespace
