// The action bar and its items: where an item's metadata leaves its
// position, look, caption and images to the action's own descriptors, and
// the archive of every kind.

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBar.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarActionItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarDataItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarGroupItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "actions/NQActionTestSupport.h"
#include "panels/NQLeafLayoutTestSupport.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::decodeImpostor;
using nqtest::json;
using nqtest::roundTrip;
using Item = NQWorkWithLayoutActionBarItem;

// "priority N" or "custom H V" (the codes).
std::string positionShape(const std::shared_ptr<NQActionBarUIPositionDescriptor>& position) {
    // A null position fails both casts and ends as "none", so a missing descriptor shows up as a
    // plain mismatch in the comparing test instead of a crash.
    if (auto custom = std::dynamic_pointer_cast<NQActionBarUIPositionCustomDescriptor>(position)) {
        // The horizontal code comes first, then the vertical one, so Left and Top read "custom 1
        // 1" and Right and Bottom "custom 3 3". The expected strings in the tests below depend on
        // this order.
        return "custom " + std::to_string(static_cast<int>(custom->actionBarUIHorizontalAlign())) + " " +
               std::to_string(static_cast<int>(custom->actionBarUIVerticalAlign()));
    }
    if (auto byPriority = std::dynamic_pointer_cast<NQActionBarUIPositionPriorityBasedDescriptor>(position)) {
        // The enumerator's number is printed, not its name: Low gives "priority 1" and High
        // "priority 4". Renumbering the enumerators would break these strings.
        return "priority " + std::to_string(static_cast<int>(byPriority->actionBarUIPriority()));
    }
    return "none";
}

// Wraps the position in a whole UI descriptor, because loadPositionDescriptorFromMetadata takes an
// action's placement in that form. Tests that build an item directly unwrap it again with
// actionBarUIPositionDescriptor(), since the item constructors want the bare position.
std::shared_ptr<NQActionBarUIDescriptor> placedAtCustom(NQHorizontalAlign horizontal,
                                                        NQVerticalAlign vertical) {
    auto custom = std::make_shared<NQActionBarUIPositionCustomDescriptor>();
    custom->setBarUIHorizontalAlign(horizontal);
    custom->setBarUIVerticalAlign(vertical);
    return std::make_shared<NQActionBarUIDescriptor>(custom);
}

// Counterpart of placedAtCustom for the other kind of position. Having one helper for each kind
// lets the cases below combine metadata of one kind with a placement of the other.
std::shared_ptr<NQActionBarUIDescriptor> placedByPriority(NQActionBarUIPriority priority) {
    auto byPriority = std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>();
    byPriority->setBarUIPriority(priority);
    return std::make_shared<NQActionBarUIDescriptor>(byPriority);
}

// The kind of position is settled first, by "@position" if it is there and otherwise by the
// placement. Only then are missing details filled in, and only from a placement of that same kind.
// With {"@hAlign": "Center"} over a Right/Bottom placement, the kind stays custom, the horizontal
// code becomes 2 and the vertical 3 is inherited, giving "custom 2 3".
TEST(NQWorkWithLayoutActionBar, APositionTakesWhatItsMetadataLeavesOutFromThePlacementOfItsKind) {
    const auto right = placedAtCustom(NQHorizontalAlign::Right, NQVerticalAlign::Bottom);
    const auto high = placedByPriority(NQActionBarUIPriority::High);
    struct Case {
        const char* metadata;
        std::shared_ptr<NQActionBarUIDescriptor> placement;
        const char* position;
    };
    // The last row of each group crosses the kinds. "Anywhere" names no custom position, so it
    // reads as priority based, finds nothing to take from the custom placement and ends at the
    // default 2. "Custom" over a High placement likewise inherits nothing and keeps both codes at
    // 0.
    for (const auto& [metadata, placement, position] : {
             Case{"{}", nullptr, "priority 2"},
             Case{R"({"@priority": "High"})", nullptr, "priority 4"},
             Case{R"({"@position": "Custom", "@hAlign": "Left"})", nullptr, "custom 1 0"},
             Case{"{}", right, "custom 3 3"},
             Case{R"({"@hAlign": "Center"})", right, "custom 2 3"},
             Case{R"({"@position": "Anywhere"})", right, "priority 2"},
             Case{"{}", high, "priority 4"},
             Case{R"({"@priority": "Low"})", high, "priority 1"},
             Case{R"({"@position": "Custom"})", high, "custom 0 0"},
         }) {
        // The placement is handed over as a raw pointer and is null in the first three rows, which
        // stands for an action without a placement. The shared pointer in the case keeps the
        // descriptor alive during the call.
        EXPECT_EQ(positionShape(Item::loadPositionDescriptorFromMetadata(json(metadata), placement.get())),
                  position)
            << metadata;
    }
}

TEST(NQWorkWithLayoutActionBar, TheLookAndCaptionComeFromTheMetadataElseFromTheActionsLook) {
    // The look is given values that differ from what a missing look yields: hidden instead of
    // visible, AfterText instead of BeforeText. An inherited value therefore can't be mistaken for
    // a default.
    NQActionUIDescriptor look;
    look.setThemeClass("Action.Share");
    look.setVisible(false);
    look.setCaption("Share");
    look.setImageName("ShareIcon");
    look.setImagePosition(NQActionUIImagePosition::AfterText);

    // Empty metadata takes both the class and the hidden state from the look. Enabled was never
    // set on the look, so it comes out true.
    const Item::Look inherited = Item::loadThemeClassName(json("{}"), &look);
    EXPECT_EQ(inherited.themeClassName, "Action.Share");
    EXPECT_FALSE(inherited.visible);
    EXPECT_TRUE(inherited.enabled);
    // A key that is present wins even when its value is empty: "@class": "" clears the class and
    // does not fall back to "Action.Share". In the same way "@visible": true overrides the look's
    // false.
    const Item::Look own = Item::loadThemeClassName(json(R"({"@class": "", "@visible": true})"), &look);
    EXPECT_EQ(own.themeClassName, std::nullopt);
    EXPECT_TRUE(own.visible);
    // Without a look the item is visible unless its metadata says otherwise, while "@enabled" is
    // still read from the metadata.
    const Item::Look bare = Item::loadThemeClassName(json(R"({"@enabled": false})"), nullptr);
    EXPECT_TRUE(bare.visible);
    EXPECT_FALSE(bare.enabled);

    // The look has no disabled image, so that name stays unset and is not filled in from the
    // normal image.
    const Item::CaptionAndImages fromLook = Item::loadCaption(json("{}"), &look);
    EXPECT_EQ(fromLook.caption, "Share");
    EXPECT_EQ(fromLook.imageName, "ShareIcon");
    EXPECT_EQ(fromLook.disabledImageName, std::nullopt);
    EXPECT_EQ(fromLook.imagePosition, NQActionUIImagePosition::AfterText);
    // The empty caption clears "Share" just as an empty class does. Of the image reference only
    // the name "Send" is kept, without the long identifier in front of it, and "Above Text" with
    // its space maps to AboveText.
    const Item::CaptionAndImages given = Item::loadCaption(
        json(
            R"({"@caption": "", "@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Send", "@imagePosition": "Above Text"})"),
        &look);
    EXPECT_EQ(given.caption, std::nullopt);
    EXPECT_EQ(given.imageName, "Send");
    EXPECT_EQ(given.imagePosition, NQActionUIImagePosition::AboveText);
    // With neither metadata nor look to decide, the image goes before the text.
    EXPECT_EQ(Item::loadCaption(json("{}"), nullptr).imagePosition, NQActionUIImagePosition::BeforeText);
}

// Sets the caption alone. The image names and the image position keep the defaults of the struct,
// so a test using this helper is about the caption only.
Item::CaptionAndImages captioned(std::string caption) {
    Item::CaptionAndImages captionAndImages;
    captionAndImages.caption = std::move(caption);
    return captionAndImages;
}

// Builds a bar with an action item and a group item whose menu holds a second action item, so that
// archiving has to descend into a nested bar. A data item is archived too, but in the reader test
// further down, where it comes from metadata.
std::shared_ptr<NQWorkWithLayoutActionBar> barWithEveryKind() {
    // This single event goes to both the item in the bar and the one in the menu. The round trip
    // later checks that it is still one object, so creating a second "Share" event here would
    // defeat that check.
    auto share = NQEventDescriptor::create("Share", NQEventType::Plain, nullptr, nullptr);
    NQWorkWithLayoutActionBar::Fields inMenu;
    // The look's values are theme class, visible and enabled, in that order, so this item is
    // visible but disabled. Together with BehindText this gives the test values that would be
    // noticed if decoding fell back to defaults.
    inMenu.items = {std::make_shared<NQWorkWithLayoutActionBarActionItem>(
        share, "ShareInMenu", placedByPriority(NQActionBarUIPriority::Low)->actionBarUIPositionDescriptor(),
        Item::CaptionAndImages{"Share", "ShareIcon", std::nullopt, NQActionUIImagePosition::BehindText},
        Item::Look{"Action.Share", true, false})};
    inMenu.controlType = "Menu";
    // The menu has to exist before the outer bar's fields are filled, because the group item
    // receives it in its constructor. The fields are moved in, so inMenu must not be read after
    // this line.
    auto menu = std::make_shared<NQWorkWithLayoutActionBar>(std::move(inMenu));

    NQWorkWithLayoutActionBar::Fields fields;
    fields.items = {
        std::make_shared<NQWorkWithLayoutActionBarActionItem>(
            share, "ShareButton",
            placedAtCustom(NQHorizontalAlign::Left, NQVerticalAlign::Top)->actionBarUIPositionDescriptor(),
            Item::CaptionAndImages{}, Item::Look{}),
        std::make_shared<NQWorkWithLayoutActionBarGroupItem>(
            menu, "More", placedByPriority(NQActionBarUIPriority::High)->actionBarUIPositionDescriptor(),
            captioned("More"), Item::Look{std::nullopt, false, true})};
    fields.controlName = "Bar";
    // False is the telling value here: a bar built without fields shows its application bars, so a
    // flag lost in the archive would come back as true and fail the test.
    fields.showApplicationBars = false;
    fields.applicationBarsClass = "ApplicationBars.Note";
    return std::make_shared<NQWorkWithLayoutActionBar>(std::move(fields));
}

TEST(NQWorkWithLayoutActionBar, EveryKindOfItemRoundTrips) {
    auto bar = barWithEveryKind();
    auto decoded = roundTrip<NQWorkWithLayoutActionBar>(bar);
    ASSERT_NE(decoded, nullptr);
    // Comparing the descriptions sets the two bars side by side as text. The checks that follow
    // pin single values and object identity, and would name the property that went wrong.
    EXPECT_EQ(decoded->description(), bar->description());
    EXPECT_FALSE(decoded->layoutActionBarShowActionBar());
    EXPECT_EQ(decoded->layoutActionBarClassFullName(), "ApplicationBars.Note");
    EXPECT_EQ(decoded->layoutActionBarControlName(), "Bar");
    const auto items = decoded->layoutActionBarItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->layoutActionBarItemType(), NQLayoutActionBarItemType::Action);
    // A cast to a reference throws std::bad_cast if the item came back as another kind, so the
    // test fails here instead of reading through a wrong type.
    EXPECT_EQ(dynamic_cast<NQLayoutActionBarActionItem&>(*items[0]).layoutActionBarItemActionName(), "Share");
    EXPECT_EQ(positionShape(items[0]->actionBarUIPositionDescriptor()), "custom 1 1");
    EXPECT_EQ(items[1]->layoutActionBarItemType(), NQLayoutActionBarItemType::Group);
    EXPECT_EQ(positionShape(items[1]->actionBarUIPositionDescriptor()), "priority 4");
    // The group must come back with its menu attached. It is checked for null first, because the
    // following lines reach through it to the nested item.
    auto menu = dynamic_cast<NQLayoutActionBarGroupItem&>(*items[1]).layoutActionBarGroup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->layoutActionBarControlType(), "Menu");
    auto inMenu =
        std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(menu->layoutActionBarItems().at(0));
    ASSERT_NE(inMenu, nullptr);
    EXPECT_EQ(inMenu->actionUIThemeClass(), "Action.Share");
    EXPECT_FALSE(inMenu->actionUIEnabled());
    EXPECT_EQ(inMenu->actionUIImagePosition(), NQActionUIImagePosition::BehindText);
    // The two items sit at different depths, one in the bar and one in the menu. Decoding must
    // still give both the same event object, as barWithEveryKind did, and not a copy for each.
    EXPECT_EQ(inMenu->eventDescriptor(),
              std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(items[0])->eventDescriptor())
        << "the one event stays shared";

    // A bar with nothing set has to survive as well: its list comes back empty and its flag comes
    // back true, the opposite of the value tested above.
    auto empty = roundTrip<NQWorkWithLayoutActionBar>(std::make_shared<NQWorkWithLayoutActionBar>());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->layoutActionBarItems().empty());
    EXPECT_TRUE(empty->layoutActionBarShowActionBar());
}

TEST(NQWorkWithLayoutActionBar, ItemsAreAddedToTheEndAndNoneIsIgnored) {
    NQWorkWithLayoutActionBar bar;
    // Adding null is a silent no-op: it neither throws nor leaves an empty slot in the list.
    bar.addWorkWithLayoutActionBarItem(nullptr);
    EXPECT_TRUE(bar.actionBarItems().empty());
    auto item = std::make_shared<NQWorkWithLayoutActionBarActionItem>(
        NQEventDescriptor::create("Save", NQEventType::Plain, nullptr, nullptr), "Save",
        placedByPriority(NQActionBarUIPriority::Normal)->actionBarUIPositionDescriptor(),
        Item::CaptionAndImages{}, Item::Look{});
    bar.addWorkWithLayoutActionBarItem(item);
    ASSERT_EQ(bar.actionBarItems().size(), 1u);
    // The list holds the very item that was added, not a copy, so later changes through either
    // pointer concern one object.
    EXPECT_EQ(bar.actionBarItems().front(), item);
    // The control type can still be changed after construction, when items are already in the bar.
    bar.setLayoutActionBarControlType("Menu");
    EXPECT_EQ(bar.layoutActionBarControlType(), "Menu");
}

// The decoders refuse an archive by returning null. Each case writes keys by hand in place of an
// item's own encoding, so that one key can be left out or spoiled at a time.
TEST(NQWorkWithLayoutActionBar, DecodingNeedsEachItemsRequiredKeys) {
    const auto position = std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>();
    const auto event = NQEventDescriptor::create("Save", NQEventType::Plain, nullptr, nullptr);
    // Writes the two keys that action and group archives share here, the control name and the
    // position. What a kind needs beyond these is added, or deliberately not added, by each case.
    const auto common = [&](NQKeyedArchiver& coder) {
        coder.encodeString("Save", "controlName.nq");
        coder.encodeObject(position, "positionDesc.nq");
    };
    // The control case: these three keys are enough for an action item. Without it, the null
    // results below could just as well come from a mistake in the helper.
    EXPECT_NE(decodeImpostor<NQWorkWithLayoutActionBarActionItem>([&](NQKeyedArchiver& coder) {
                  common(coder);
                  coder.encodeObject(event, "eventDesc.nq");
              }),
              nullptr);
    // Name and position without the event are not enough for an action item. The next case is the
    // reverse, with the event present and the common keys missing.
    EXPECT_EQ(decodeImpostor<NQWorkWithLayoutActionBarActionItem>(common), nullptr);
    EXPECT_EQ(decodeImpostor<NQWorkWithLayoutActionBarActionItem>(
                  [&](NQKeyedArchiver& coder) { coder.encodeObject(event, "eventDesc.nq"); }),
              nullptr);
    // A group item without its group is refused too, even though the keys common to both kinds are
    // there.
    EXPECT_EQ(decodeImpostor<NQWorkWithLayoutActionBarGroupItem>(common), nullptr);
    // The archive is the complete one from the first case plus a bad image position. A value of 9
    // refuses the whole item and is not replaced by a default.
    EXPECT_EQ(decodeImpostor<NQWorkWithLayoutActionBarActionItem>([&](NQKeyedArchiver& coder) {
                  common(coder);
                  coder.encodeObject(event, "eventDesc.nq");
                  coder.encodeInteger(9, "imagePosition.nq");
              }),
              nullptr)
        << "an image position outside its codes";
    // An event is a valid object but not a bar item. One such entry refuses the entire bar; it is
    // not skipped to leave a shorter list.
    EXPECT_EQ(decodeImpostor<NQWorkWithLayoutActionBar>([&](NQKeyedArchiver& coder) {
                  coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>{event},
                                          "actionBarItems.nq");
              }),
              nullptr)
        << "an item list holding something else";
}

TEST(NQWorkWithLayoutActionBar, APlainItemHasNoKind) {
    Item plain("Save", std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>());
    // The base class has no type to report and throws, so code asking for the type must hold one
    // of the derived items. The cast to void discards the result, which is never used.
    EXPECT_THROW(static_cast<void>(plain.layoutActionBarItemType()), NQException);
}

class NQWorkWithLayoutActionBarReader : public testing::Test {
protected:
    // Runs before each test, since gtest makes a new fixture object for every one.
    NQWorkWithLayoutActionBarReader() { NQObjectsModelInitialize(); }

    // Reads a bar that is expected to be valid. A failure is recorded and null returned without
    // stopping the test, so callers check the pointer before relying on it. The failure text is
    // only put together when the expectation fails, which is when there is an error to describe.
    std::shared_ptr<NQWorkWithLayoutActionBar> read(std::string_view metadata) {
        NQReadContext reading;
        auto bar = NQWorkWithLayoutActionBar::workWithLayoutActionBarFromMetadata(reading, json(metadata),
                                                                                  context.get());
        EXPECT_TRUE(bar) << metadata << ": " << nqtest::layoutFailure(bar);
        return bar ? *bar : nullptr;
    }
    std::string failure(std::string_view metadata) {
        NQReadContext reading;
        // Adds "actionBar" as the first step of the path, which is why the expected paths below
        // begin with it. The result is held in a named variable so that it lives until the read is
        // over.
        auto inBar = reading.at("actionBar");
        auto bar = NQWorkWithLayoutActionBar::workWithLayoutActionBarFromMetadata(reading, json(metadata),
                                                                                  context.get());
        // Joins the error text and the path into one string, so a case can check both at once. An
        // unexpected success becomes "no error", which matches none of the expected texts.
        return bar ? "no error"
                   : nqtest::layoutFailure(bar) + " at " +
                         NQReadContext::pathOfError(bar.error()).value_or("");
    }

    // Member initialisers run before the constructor's body, so the context is built before
    // NQObjectsModelInitialize is called there.
    std::shared_ptr<NQWorkWithLayoutModelLoadContext> context = nqtest::leafLayoutContext();
};

TEST_F(NQWorkWithLayoutActionBarReader, ReadsEveryKindOfItemWithTheLooksOfThePanelsActions) {
    // Each entry takes a different route. The first gives only a name and an action, the second
    // overrides the action's look, the third has both "data" and "actionGroup", and the fourth
    // nests a menu whose single action is an object instead of a list. The bar's control name is
    // the number 7, which is read as the text "7".
    auto bar = read(R"({"@showApplicationBars": false, "@class": "ApplicationBars.Note", "@controlName": 7,
        "action": [
            {"@controlName": "ShareButton", "@actionElement": "Share"},
            {"@controlName": "SaveButton", "@actionElement": "Save", "@caption": "", "@class": "Button",
             "@visible": false, "@priority": "High"},
            {"data": {"@controlName": "FilterField", "@attribute": "Filter", "@position": "Custom", "@hAlign": "Left"},
             "actionGroup": {"@controlName": "Ignored"}},
            {"actionGroup": {"@controlName": "More", "@caption": "More", "@controlType": "Tabs",
             "action": {"@controlName": "ShareInMenu", "@actionElement": "Share", "@visible": true}}}]})");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->layoutActionBarShowActionBar());
    EXPECT_EQ(bar->layoutActionBarClassFullName(), "ApplicationBars.Note");
    EXPECT_EQ(bar->layoutActionBarControlName(), "7");
    const auto items = bar->layoutActionBarItems();
    ASSERT_EQ(items.size(), 4u);

    auto share = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(items[0]);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->layoutActionBarItemControlName(), "ShareButton");
    // The item refers to the event held by the context and does not create its own, so both stay
    // the same object.
    EXPECT_EQ(share->eventDescriptor(), context->eventsByName().at("Share"));
    // Nothing in this entry speaks of position, class or visibility. These values therefore all
    // come from what the panel's context holds for the "Share" action.
    EXPECT_EQ(positionShape(share->actionBarUIPositionDescriptor()), "custom 3 3");
    EXPECT_EQ(share->actionUIThemeClass(), "Action.Share");
    EXPECT_FALSE(share->actionUIVisible());
    EXPECT_EQ(share->caption(), "Share it");
    EXPECT_EQ(share->actionUIImage(), "ShareIcon");
    EXPECT_EQ(share->actionUIImagePosition(), NQActionUIImagePosition::AfterText);

    auto save = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(items[1]);
    ASSERT_NE(save, nullptr);
    // The empty "@caption" removes the caption; the item does not fall back to one from the
    // action.
    EXPECT_EQ(save->caption(), std::nullopt);
    EXPECT_EQ(save->actionUIThemeClass(), "Button");
    EXPECT_FALSE(save->actionUIVisible());
    EXPECT_EQ(positionShape(save->actionBarUIPositionDescriptor()), "priority 4");

    auto filter = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarDataItem>(items[2]);
    ASSERT_NE(filter, nullptr) << "an entry with data and an action group is a data item";
    EXPECT_EQ(filter->layoutActionBarItemType(), NQLayoutActionBarItemType::Data);
    EXPECT_EQ(filter->dataElement()->layoutElementDataName(), "Filter");
    EXPECT_TRUE(filter->actionUIVisible());
    // Only "@hAlign" was given with the custom position, so the horizontal code is 1 for Left and
    // the vertical one stays 0.
    EXPECT_EQ(positionShape(filter->actionBarUIPositionDescriptor()), "custom 1 0");

    auto more = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarGroupItem>(items[3]);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->caption(), "More");
    // A group's bar is given the type "Menu" when it is read, which overrides the "Tabs" in the
    // metadata.
    EXPECT_EQ(more->actionGroup()->layoutActionBarControlType(), "Menu") << "whatever its metadata says";
    ASSERT_EQ(more->actionGroup()->actionBarItems().size(), 1u);
    auto inMenu = std::dynamic_pointer_cast<NQWorkWithLayoutActionBarActionItem>(
        more->actionGroup()->actionBarItems()[0]);
    // The same action is hidden in the bar above, so this true can only come from the item's own
    // "@visible".
    EXPECT_TRUE(inMenu->actionUIVisible());

    // Here the archive also has to carry a data item, which the hand-built bar in the earlier
    // round trip does not contain.
    auto decoded = roundTrip<NQWorkWithLayoutActionBar>(bar);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->description(), bar->description());

    // A missing key, an empty list and null all mean a bar without items, and none of them is an
    // error.
    for (const char* none : {"{}", R"({"action": []})", R"({"action": null})"}) {
        auto empty = read(none);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->layoutActionBarItems().empty()) << none;
        EXPECT_TRUE(empty->layoutActionBarShowActionBar());
    }
    // Once "@applicationBarsClass" is present, "@class" is no longer consulted, even if the value
    // is not text. The number 3 gives no name at all: neither "3", as the control name would, nor
    // "Bars".
    EXPECT_EQ(read(R"({"@applicationBarsClass": 3, "@class": "Bars"})")->layoutActionBarClassFullName(),
              std::nullopt);
}

TEST_F(NQWorkWithLayoutActionBarReader, MalformedBarsAndItemsSayWhatAndWhere) {
    // What is not an object says no more than where.
    const std::string bare = "The operation couldn't be completed. (NQModelErrorDomain error 0.)";
    // Each pair holds the metadata and the expected text with its path. In a bar even a single
    // action object is reported as action[0], as if it had come in a list. One bad entry fails the
    // whole bar: in the second case the first item is valid, yet the 3 after it decides the
    // result. Errors inside a group carry the full way down, ending in actionGroup.action[0].
    const std::pair<std::string, std::string> cases[] = {
        {R"([])", bare + " at actionBar"},
        {R"({"action": [{"@controlName": "A", "@actionElement": "Save"}, 3]})",
         bare + " at actionBar.action[1]"},
        {R"({"action": {"@actionElement": "Save"}})",
         "Action item does not have the required controlName property at actionBar.action[0]"},
        {R"({"action": {"@controlName": "A"}})",
         "Action bar layout element has an invalid action reference. at actionBar.action[0]"},
        {R"({"action": {"@controlName": "A", "@actionElement": "Delete"}})",
         "Action bar descriptor not found for action name 'Delete' for control 'A' at actionBar.action[0]"},
        {R"({"action": {"data": {"@controlName": "F", "@attribute": "Nope"}}})",
         "Data layout element field 'Nope' data element not found at actionBar.action[0].data"},
        {R"({"action": [{"actionGroup": "More"}, {"actionGroup": {"@controlName": "Later"}}]})",
         "Layout element has invalid metadata at actionBar.action[0].actionGroup"},
        {R"({"action": {"actionGroup": {"@controlName": "More", "action": [{"@controlName": "B"}]}}})",
         "Action bar layout element has an invalid action reference. at "
         "actionBar.action[0].actionGroup.action[0]"},
    };
    for (const auto& [metadata, said] : cases) {
        EXPECT_EQ(failure(metadata), said) << metadata;
    }
}

// Adds nothing to its base class, from which the test takes makeCurrent. The name of its own keeps
// the test that depends on a current language in a separate suite.
class NQWorkWithLayoutActionBarCaptions : public nqtest::CurrentLanguageTest {};

TEST_F(NQWorkWithLayoutActionBarCaptions, AreKeptAsWrittenAndTranslatedWhenRead) {
    auto resources =
        NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    // The test starts in English and switches later, so a caption translated too early would be
    // caught in the wrong language.
    makeCurrent(resources);
    NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    auto item = std::make_shared<NQWorkWithLayoutActionBarGroupItem>(
        std::make_shared<NQWorkWithLayoutActionBar>(), "More",
        std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>(), captioned("Customer"),
        Item::Look{});
    // Decoding happens while English is still current. Had the caption been translated on
    // construction, encoding or decoding, the Spanish text expected below could not appear.
    auto decoded = roundTrip<NQWorkWithLayoutActionBarGroupItem>(item);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(resources->setCurrentLanguageNamed("Spanish"));
    // Both the original and the decoded item must keep the raw "Customer" in caption() and look up
    // "Cliente" only when actionUICaption() is called.
    for (const auto& each : {item, decoded}) {
        EXPECT_EQ(each->caption(), "Customer");
        EXPECT_EQ(each->actionUICaption(), "Cliente");
    }
    // An item without a caption has nothing to translate and reports no value.
    EXPECT_EQ(std::make_shared<NQWorkWithLayoutActionBarGroupItem>(
                  std::make_shared<NQWorkWithLayoutActionBar>(), "More",
                  std::make_shared<NQActionBarUIPositionPriorityBasedDescriptor>(), Item::CaptionAndImages{},
                  Item::Look{})
                  ->actionUICaption(),
              std::nullopt);
}

} // namespace
