// A panel's layout variants chosen into the four slots, each layout read
// with its root table, style class, id and action groups, and archived.

#include "panels/NQLayoutTestSupport.h"
#include "panels/NQPanelReaderTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/model/NQControlModelService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/panels/NQCustomLayoutsManager.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/panels/NQWorkWithModelReader.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nqtest::json;
using Manager = NQWorkWithLayoutsManager;
using O = NQInterfaceOrientation;

// Reads layout variants with the reading context inherited from PanelReaderTest. A stub stands in
// as the action bar reader, so the tests see when it is called and what becomes of its answer
// without needing real action bars.
class NQWorkWithLayoutsManagerTest : public nqtest::PanelReaderTest {
protected:
    NQWorkWithLayoutsManagerTest() { NQObjectsModelInitialize(); }

    // The variants may be a single object or an array of them. The load context ends with this
    // call, so the manager returned must not depend on it.
    NQResult<std::shared_ptr<Manager>> read(const std::string& variants, O preferred = O::Any,
                                            std::vector<std::string> platforms = {"Phone"}) {
        const NQWorkWithLayoutModelLoadContext loadContext(
            nqtest::layoutSettings("16.0", preferred, platforms), NQDataElementsByName());
        return Manager::workWithLayoutsManagerFromMetadata(context, json(variants), loadContext);
    }
    // The ids of the layouts in the slots VP VL EP EL, "-" for an empty one.
    std::string slots(const std::string& variants, O preferred = O::Any) {
        auto manager = read(variants, preferred);
        EXPECT_TRUE(manager) << nqtest::layoutFailure(manager);
        // The failure is already recorded; the empty text keeps the caller from dereferencing an
        // error and matches no expected row of slots.
        if (!manager) {
            return "";
        }
        std::string ids;
        for (const auto& layout : {(*manager)->viewPortraitLayout(), (*manager)->viewLadscapeLayout(),
                                   (*manager)->editPortraitLayout(), (*manager)->editLadscapeLayout()}) {
            // A layout without an id shows as "?", so it can't be mistaken for an empty slot.
            ids += (ids.empty() ? "" : " ") + (layout ? layout->layoutId().value_or("?") : "-");
        }
        return ids;
    }

    // The error's text and where it was met.
    static std::string saidWhere(const NQError& error) {
        // An error met at no particular place has no path, which leaves the text ending in " at ".
        return error.developerDescription().value_or(error.localizedDescription()) + " at " +
               NQReadContext::pathOfError(error).value_or("");
    }

    // Metadata with the key "none" gets a null without an error, whatever the key's value; other
    // metadata gets a plain object. The null lets a test see how the manager treats a reader that
    // gives nothing.
    NQRegistry<Manager::ActionBarReader>::Scoped actionBars{
        Manager::actionBarReaders(),
        std::string(Manager::actionBarSlot),
        {"layout action bars",
         [](NQReadContext&, const NQValue& metadata,
            const NQWorkWithLayoutModelLoadContext&) -> NQResult<std::shared_ptr<NQObject>> {
             return metadata.contains("none") ? nullptr : std::make_shared<NQObject>();
         }}};
};

// The arguments go into the JSON unescaped, so they must hold no quotes or backslashes. An empty
// platform leaves the key out, and the empty table gives the layout a root element.
std::string variant(std::string type, std::string orientation, std::string id, std::string platform = "") {
    return R"({"@Type": ")" + type + R"(", "@Orientation": ")" + orientation + R"(", "@id": ")" + id +
           R"(")" + (platform.empty() ? "" : R"(, "@Platform": ")" + platform + R"(")") + R"(, "table": {}})";
}

// Variants are taken in their sort order, not in the order listed, and each fills only the slots
// it covers that are still empty. Those that don't apply are passed over without an error.
TEST_F(NQWorkWithLayoutsManagerTest, VariantsFillTheFourSlotsInTheirOrder) {
    struct Case {
        std::vector<std::string> variants;
        O preferred;
        std::string slots;
    };
    // "Phone" beats "General" because platform index 0 sorts before the index for no platform,
    // which is 1 here. A preferred orientation leaves the slots of the other one empty. In the
    // last case E takes both edit slots first, as Edit sorts before any mode, so P gets only view
    // portrait; the variant without an orientation is dropped.
    const Case cases[] = {
        {{variant("Any Mode", "Any Orientation", "A")}, O::Any, "A A A A"},
        {{variant("Any Mode", "Any Orientation", "A")}, O::Landscape, "- A - A"},
        {{variant("Any Mode", "Any Orientation", "A")}, O::Portrait, "A - A -"},
        {{variant("View", "Portrait", "General"), variant("View", "Portrait", "Phone", "Phone")},
         O::Any,
         "Phone - - -"},
        {{variant("View", "Portrait", "Watch", "Watch"), variant("Edit", "Landscape", "E")},
         O::Any,
         "- - - E"},
        {{}, O::Any, "- - - -"},
        {{variant("View", "Landscape", "L"), variant("View", "Any Orientation", "Any")}, O::Any, "Any L - -"},
        {{variant("Edit", "Any Orientation", "E"), variant("Any Mode", "Portrait", "P"),
          R"({"@Type": "View", "table": {}})"},
         O::Any,
         "P - E E"},
    };
    for (const Case& test : cases) {
        std::string list = "[";
        for (const std::string& entry : test.variants) {
            list += (list.size() > 1 ? ", " : "") + entry;
        }
        list += "]";
        SCOPED_TRACE(list);
        EXPECT_EQ(slots(list, test.preferred), test.slots);
    }
}

// One read serves both orientations of a mode, but each mode gets its own layout and its own
// element tree, so view and edit share no elements.
TEST_F(NQWorkWithLayoutsManagerTest, AVariantForBothModesIsReadOncePerMode) {
    auto manager = read(variant("Any Mode", "Any Orientation", "A"));
    ASSERT_TRUE(manager) << nqtest::layoutFailure(manager);
    const auto& view = (*manager)->viewPortraitLayout();
    const auto& edit = (*manager)->editPortraitLayout();
    EXPECT_EQ((*manager)->viewLadscapeLayout(), view);
    EXPECT_EQ((*manager)->editLadscapeLayout(), edit);
    EXPECT_NE(view, edit);
    EXPECT_EQ(view->layoutType(), 0);
    EXPECT_EQ(edit->layoutType(), 1);
    EXPECT_NE(view->rootElement(), edit->rootElement());

    // Every mode asked here other than View is answered from the edit slots, the bare number 16
    // included. For any orientation the test can't tell which edit slot was used, as both hold the
    // same layout.
    EXPECT_EQ((*manager)->layoutForMode(NQMode::View, O::Portrait), view);
    EXPECT_EQ((*manager)->layoutForMode(static_cast<NQMode>(16), O::Landscape), edit);
    EXPECT_EQ((*manager)->layoutForMode(NQMode::Update, O::Any), edit);
}

// The id is given as a number and is not taken, since only text counts. An empty control type
// counts as none, and the custom properties are then not kept although the metadata has them.
TEST_F(NQWorkWithLayoutsManagerTest, ALayoutReadsItsTableStyleIdAndActionBars) {
    auto manager = read(R"({"@Type": "View", "@Orientation": "Portrait", "@class": "Form", "@id": 7,
        "@ControlType": "", "CustomProperties": {"a": 1}, "table": {"@controlName": "Main"},
        "actionBar": {}, "actionGroups": {"actionGroup": [{}, {}]}})");
    ASSERT_TRUE(manager) << nqtest::layoutFailure(manager);
    const auto& layout = (*manager)->viewPortraitLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->layoutStyleClassName(), "Form");
    EXPECT_EQ(layout->layoutId(), std::nullopt);
    EXPECT_EQ(layout->layoutControlType(), std::nullopt);
    EXPECT_TRUE(layout->layoutControlCustomProperties().isAbsent());
    EXPECT_EQ(layout->layoutRootElement()->layoutElementControlName(), "Main");
    EXPECT_NE(layout->layoutActionsBar(), nullptr);
    EXPECT_EQ(layout->layoutActionGroups().size(), 2u);
}

// Returns what it was given, so a test can see the arguments. The type is passed back unchanged,
// and absent properties show as "none".
class UppercasingControlModel : public NQControlModelService {
public:
    NQValue transformControlType(std::string_view controlType, const NQValue& customProperties) override {
        return NQValueDictionaryBuilder()
            .set("type", NQValue::string(controlType))
            .set("given", customProperties.isAbsent() ? NQValue::string("none") : customProperties)
            .build();
    }
};

TEST_F(NQWorkWithLayoutsManagerTest, AControlTypeKeepsThePropertiesTheHostsServiceGives) {
    // Declared before the registration so that the host's service stays within this test.
    NQScopedObjectsModelServices services;
    NQObjectsModelServices::registerControlModelService(std::make_shared<UppercasingControlModel>());
    auto manager = read(R"([{"@Type": "View", "@Orientation": "Portrait", "@ControlType": "Chart",
        "CustomProperties": {"a": 1}}, {"@Type": "Edit", "@Orientation": "Portrait", "@ControlType": "Chart",
        "CustomProperties": "a"}])");
    ASSERT_TRUE(manager) << nqtest::layoutFailure(manager);
    EXPECT_EQ((*manager)->viewPortraitLayout()->layoutControlType(), "Chart");
    EXPECT_EQ((*manager)->viewPortraitLayout()->layoutControlCustomProperties(),
              json(R"({"type": "Chart", "given": {"a": 1}})"));
    // Custom properties that are no dictionary, here the text "a", reach the service as absent.
    EXPECT_EQ((*manager)->editPortraitLayout()->layoutControlCustomProperties(),
              json(R"({"type": "Chart", "given": "none"})"));
    // A layout without a table is still made; its root element is null.
    EXPECT_EQ((*manager)->viewPortraitLayout()->rootElement(), nullptr);
}

TEST_F(NQWorkWithLayoutsManagerTest, ErrorsEndTheReadingAndSayWhere) {
    struct Case {
        std::string variants;
        std::string said;
    };
    // The index in a path is the place in the document, not in the sort order: View sorts before
    // Edit, yet its error is at [1]. A lone object, as in the later cases, gets no index. The last
    // case shows that a null from the action bar reader is turned into an error even though the
    // reader reported none. The messages are compared letter for letter.
    const Case cases[] = {
        {R"([{"@Type": "Edit", "@Orientation": "Portrait"}, {"@Type": "View", "@Orientation": "Portrait",
            "table": {"row": {"cell": {"@empty": false}}}}])",
         "Cell layout element has invalid metadata (uknown content) at [1].table.row.cell"},
        {R"({"@Type": "View", "@Orientation": "Portrait", "table": []})",
         "Layout element has invalid metadata at table"},
        {R"({"@Type": "View", "@Orientation": "Portrait", "actionGroups": {"actionGroup": [{}, 3, {}]}})",
         "Action group metadata is not an object at actionGroups.actionGroup[1]"},
        {R"({"@Type": "View", "@Orientation": "Portrait", "actionBar": {"none": true}})",
         "Invalid action bar metadata at actionBar"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.variants);
        auto manager = read(test.variants);
        ASSERT_FALSE(manager);
        EXPECT_EQ(saidWhere(manager.error()), test.said);
    }
}

TEST_F(NQWorkWithLayoutsManagerTest, ABuildWithoutActionBarReaderRefusesActionBars) {
    // Covers the fixture's stub with an entry that has a name but no reader. The name is what the
    // error message quotes.
    NQRegistry<Manager::ActionBarReader>::Scoped none(
        Manager::actionBarReaders(), std::string(Manager::actionBarSlot), {"layout action bars", nullptr});
    auto manager = read(R"({"@Type": "View", "@Orientation": "Portrait", "actionBar": {}})");
    ASSERT_FALSE(manager);
    EXPECT_EQ(saidWhere(manager.error()), "This build has no reader for layout action bars. at actionBar");
}

// A layout provider that fails.
class FailingLayout : public NQWorkWithLayoutElementTable {
public:
    static std::string_view layoutIdentifier() { return "Broken"; }
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata&,
                                                           const Context*) override {
        // Calling located while the table is being read is what puts the path "table" on the
        // error.
        return reading.located(NQError::defaultNQErrorWithDeveloperDescription("Broken layout"));
    }
};

TEST_F(NQWorkWithLayoutsManagerTest, ACustomProvidersErrorStopsTheLayout) {
    // Opens the entry for this name without a factory, and the registration below fills it, so the
    // provider belongs to this test's scope.
    NQRegistry<NQCustomLayoutsManager::Factory>::Scoped broken(NQCustomLayoutsManager::providersByType(),
                                                               "Broken", nullptr);
    NQCustomLayoutsManager::registerLayoutProvider<FailingLayout>("Broken");
    // The table's "@tableType" picks the provider by the name it was registered under.
    auto manager =
        read(R"({"@Type": "View", "@Orientation": "Portrait", "table": {"@tableType": "Broken"}})");
    ASSERT_FALSE(manager);
    EXPECT_EQ(saidWhere(manager.error()), "Broken layout at table");
}

// The edit variant fills two slots with one object and view portrait stays empty, so the round
// trip covers a shared layout, a null slot and a nested tree.
TEST_F(NQWorkWithLayoutsManagerTest, TheLayoutsSurviveTheArchive) {
    auto manager = read("[" + variant("Edit", "Any Orientation", "E") + ", " +
                        R"({"@Type": "View", "@Orientation": "Landscape", "@class": "Wide", "@id": "V",
                            "table": {"row": {"cell": {"table": {"@hAlign": "Right"}, "@rowSpan": "2"}}}})" +
                        "]");
    ASSERT_TRUE(manager) << nqtest::layoutFailure(manager);
    auto decoded = nqtest::roundTrip<Manager>(*manager);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->viewPortraitLayout(), nullptr);
    ASSERT_NE(decoded->viewLadscapeLayout(), nullptr);
    // The pointers are equal, so the archive restores one shared layout and not two copies.
    EXPECT_EQ(decoded->editPortraitLayout(), decoded->editLadscapeLayout());
    const auto& wide = decoded->viewLadscapeLayout();
    EXPECT_EQ(wide->layoutStyleClassName(), "Wide");
    EXPECT_EQ(wide->layoutId(), "V");
    // Rows show ids relative to the root, and so compare the trees' shape, alignment and spans.
    EXPECT_EQ(nqtest::layoutTreeRows(wide->layoutRootElement()),
              nqtest::layoutTreeRows((*manager)->viewLadscapeLayout()->layoutRootElement()));
    EXPECT_EQ(decoded->editPortraitLayout()->layoutType(), 1);
}

// The metadata is checked even when the context has no settings. The error is met at the top, so
// the path after " at " is empty.
TEST_F(NQWorkWithLayoutsManagerTest, NoLayoutMetadataIsAnError) {
    const NQWorkWithLayoutModelLoadContext loadContext(nullptr, NQDataElementsByName());
    auto manager = Manager::workWithLayoutsManagerFromMetadata(context, NQValue(), loadContext);
    ASSERT_FALSE(manager);
    EXPECT_EQ(saidWhere(manager.error()), "Invalid layout metadata at ");
}

// A load that ends with a layout's error names the document and the path
// inside it.
TEST_F(NQWorkWithLayoutsManagerTest, ALoadEndingWithALayoutErrorSaysWhereInTheDocument) {
    // The first cell of the second row is valid because it is marked empty. The row span 99999 of
    // the second one is refused, which ends the load.
    const NQValue document = json(R"({"instance": {"level": {"@name": "About", "detail": {"layout": {
        "@Type": "View", "@Orientation": "Portrait", "table": {"row": [{"cell": {"table": {}}}, {"cell": [
            {"@empty": true}, {"@rowSpan": "99999", "table": {}}]}]}}}}}})");
    // The name and the extension together form the "about.panel" of the message. The path counts
    // the single level as level[0], although the document gives it as a plain object.
    auto model = context.readingDocument("about", ".panel", [&] {
        return NQWorkWithModelReader::loadWorkWithFromMetadata(context, document, "About");
    });
    ASSERT_FALSE(model);
    EXPECT_EQ(context.errorSayingWhere(model.error()).localizedDescription(),
              "Cell layout element has invalid row span\nat about.panel: "
              "instance.level[0].detail.layout.table.row[1].cell[1].@rowSpan");
}

// Through the panel reader: the panel's layouts with its settings, read
// where they are, and the layout the host asks for by device orientation.
TEST_F(NQWorkWithLayoutsManagerTest, APanelsLayoutsFollowTheDevicesOrientation) {
    NQScopedDevice device;
    // Must come before the load, which takes the settings from the reading context while it reads
    // the layouts.
    context.setSettings(nqtest::layoutSettings("16.0"));
    auto model = NQWorkWithModelReader::loadWorkWithFromMetadata(context, json(R"({"instance": {"level": {
        "@name": "Customer", "detail": {"layout": [
            {"@Type": "Any Mode", "@Orientation": "Portrait", "@id": "P", "table": {}},
            {"@Type": "View", "@Orientation": "Landscape", "@id": "L", "table": {"@expandBounds": "None"}}]}}}})"),
                                                                 "Customers");
    ASSERT_TRUE(model) << saidWhere(model.error());
    const auto& detail = (*model)->workWithLevelRoot()->detail();
    ASSERT_NE(detail->layoutsManager(), nullptr);
    // Shows "-" when no layout fits, apart from "?" for a layout without an id.
    auto idOf = [&](NQUIInterfaceOrientation orientation, NQMode mode) {
        auto layout = detail->layoutForOrientation(orientation, mode);
        return layout ? layout->layoutId().value_or("?") : "-";
    };
    using UI = NQUIInterfaceOrientation;
    // P fills the portrait slots of both modes and L only view landscape, so landscape in Update
    // mode has no layout. On a phone upside-down portrait gets none either, while the tablet below
    // treats it as portrait. An unknown orientation in Insert mode still gets P.
    NQDevice::setKind(NQDeviceKind::Phone);
    EXPECT_EQ(idOf(UI::Portrait, NQMode::View), "P");
    EXPECT_EQ(idOf(UI::PortraitUpsideDown, NQMode::View), "-");
    EXPECT_EQ(idOf(UI::LandscapeRight, NQMode::View), "L");
    EXPECT_EQ(idOf(UI::LandscapeLeft, NQMode::Update), "-");
    EXPECT_EQ(idOf(UI::Unknown, NQMode::Insert), "P");
    NQDevice::setKind(NQDeviceKind::Tablet);
    EXPECT_EQ(idOf(UI::PortraitUpsideDown, NQMode::View), "P");
    auto landscape = detail->layoutForOrientation(UI::LandscapeLeft, NQMode::View);
    // The root is held as a more general type, so the cast also checks that it is a table. The
    // "None" given for its bounds reads as 0.
    EXPECT_EQ(std::dynamic_pointer_cast<NQWorkWithLayoutElementTable>(landscape->rootElement())
                  ->layoutElementExpandableBounds(),
              0);
}

} // namespace
