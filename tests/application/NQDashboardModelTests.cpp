/*
 * Checks dashboards built in code: their defaults, the links between a dashboard, its items and
 * its events, and what survives a keyed archive. Most tests start from one filled dashboard,
 * compare event lists by name, and send the dashboard through a round trip where archiving
 * matters. The refusal tests write archives by hand instead, starting from a minimal set of keys
 * that decodes and changing one of them. A last test pins the raw integers that the control type
 * accepts, which the archive rows rely on too.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/application/NQDashboardModelItem.h"
#include "application/NQDashboardTestSupport.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nqtest::NamedTestEvent;

// Turns events into names in their order, so that a list can be compared in one check. An event
// without a name still takes a place, as "(none)", which keeps the lengths equal.
std::vector<std::string> eventNames(const NQDashboardModel::Events& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event->eventName().value_or("(none)"));
    }
    return names;
}

// Image and style class are fixed; only the event and the title vary. The item gets no name of its
// own, so the name it reports must come from its event.
std::shared_ptr<NQDashboardModelItem> item(std::string event, std::optional<std::string> title) {
    return std::make_shared<NQDashboardModelItem>(NamedTestEvent::make(std::move(event)), std::move(title),
                                                  "homeicon", "ItemClass");
}

// The two switches are set against their defaults, bars off and logout button on, so losing either
// in the archive is noticed. Notifications and events have different names so that their merged
// order can be checked.
std::shared_ptr<NQDashboardModel> fullDashboard() {
    NQDashboardModel::Contents contents;
    contents.title = "Home";
    contents.backgroundImageName = "HomeBG";
    contents.headerImageName = "Header";
    contents.controlType = NQMenuControlType::Tabs;
    contents.items = {item("Open", "Orders"), item("Client.Start", std::nullopt)};
    contents.notifications = {NamedTestEvent::make("A")};
    contents.events = {NamedTestEvent::make("B"), NamedTestEvent::make("C")};
    contents.showApplicationBars = false;
    contents.applicationBarsClassName = "Bars";
    contents.showLogoutButton = true;
    contents.styleClassName = "HomeClass";
    // The security level and the version are not part of the contents; the dashboard looks them up
    // in these properties.
    auto properties = NQValue::dictionary({{"@IntegratedSecurityLevel", NQValue::string("Authentication")},
                                           {"@Version", NQValue::string("3")}});
    return NQDashboardModel::create("Home", properties, std::move(contents));
}

TEST(NQDashboardModel, AnEmptyDashboardHasTheDefaults) {
    auto dashboard = NQDashboardModel::create("Main", NQValue());
    EXPECT_EQ(dashboard->menuName(), "Main");
    EXPECT_EQ(dashboard->menuTitle(), "Menu");
    EXPECT_TRUE(dashboard->menuShowApplicationBars());
    EXPECT_FALSE(dashboard->menuShowLogoutButton());
    EXPECT_EQ(dashboard->menuControlType(), NQMenuControlType::Default);
    EXPECT_TRUE(dashboard->menuItems().empty());
    EXPECT_TRUE(dashboard->menuEvents().empty());
    EXPECT_TRUE(dashboard->menuNotificationEvents().empty());
    EXPECT_EQ(dashboard->menuSecurityLevel(), std::nullopt);

    // An empty title counts as no title and gives the default "Menu".
    NQDashboardModel::Contents emptyTitle;
    emptyTitle.title = "";
    EXPECT_EQ(NQDashboardModel::create("Main", NQValue(), emptyTitle)->menuTitle(), "Menu");
}

TEST(NQDashboardModel, NotificationEventsListTheNotificationsThenTheEventsUntilReplaced) {
    auto dashboard = fullDashboard();
    EXPECT_EQ(eventNames(dashboard->menuNotificationEvents()), (std::vector<std::string>{"A", "B", "C"}));

    // Setting the list replaces the merged one, here A, B, C, as a whole. The dashboard's own
    // events stay B and C.
    dashboard->setMenuNotificationEvents({NamedTestEvent::make("D")});
    EXPECT_EQ(eventNames(dashboard->menuNotificationEvents()), (std::vector<std::string>{"D"}));
    EXPECT_EQ(eventNames(dashboard->menuEvents()), (std::vector<std::string>{"B", "C"}));

    // The replacement is not archived. The decoded dashboard builds its list again from the
    // archived notifications and events, so A, B, C returns and D is gone.
    auto decoded = nqtest::roundTrip<NQDashboardModel>(dashboard);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(eventNames(decoded->notificationEvents()), (std::vector<std::string>{"A"}));
    EXPECT_EQ(eventNames(decoded->menuNotificationEvents()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(NQDashboardModel, ItemsBelongToTheirDashboardAndAnswerTheirEvent) {
    auto dashboard = fullDashboard();
    auto items = dashboard->menuItems();
    ASSERT_EQ(items.size(), 2u);
    auto first = std::dynamic_pointer_cast<NQDashboardModelItem>(items[0]);
    ASSERT_NE(first, nullptr);
    // Comparing the pointers checks identity: the parent must be this very dashboard, not an equal
    // one.
    EXPECT_EQ(first->parentModelObject(), std::static_pointer_cast<NQModelObject>(dashboard));
    EXPECT_EQ(first->menuItemName(), "Open");
    EXPECT_EQ(first->menuItemTitle(), "Orders");
    EXPECT_EQ(first->menuItemImageName(), "homeicon");
    EXPECT_EQ(first->menuItemStyleClassName(), "ItemClass");
    EXPECT_EQ(first->menuItemThemeClassFullName(), "ItemClass");
    EXPECT_EQ(first->menuItemActionDescriptor(), nullptr);
    // A missing title stays missing; the event name "Client.Start" does not stand in for it.
    EXPECT_EQ(items[1]->menuItemTitle(), std::nullopt);
    EXPECT_NE(first->description().find("title: Orders"), std::string::npos);
}

TEST(NQDashboardModel, SurvivesTheArchiveFieldForField) {
    auto dashboard = fullDashboard();
    auto decoded = nqtest::roundTrip<NQDashboardModel>(dashboard);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->menuName(), "Home");
    EXPECT_EQ(decoded->nonTranslatedTitle(), "Home");
    EXPECT_EQ(decoded->menuBackgroundImageName(), "HomeBG");
    EXPECT_EQ(decoded->menuHeaderImageName(), "Header");
    EXPECT_EQ(decoded->menuControlType(), NQMenuControlType::Tabs);
    EXPECT_FALSE(decoded->menuShowApplicationBars());
    EXPECT_EQ(decoded->menuApplicationBarsClassName(), "Bars");
    EXPECT_TRUE(decoded->menuShowLogoutButton());
    EXPECT_EQ(decoded->menuStyleClassName(), "HomeClass");
    EXPECT_EQ(decoded->menuThemeClassFullName(), "HomeClass");
    // This and the version below show that the properties travel with the archive as well as the
    // contents.
    EXPECT_EQ(decoded->menuSecurityLevel(), "Authentication");
    EXPECT_EQ(decoded->metadataVersion(), "3");
    EXPECT_EQ(eventNames(decoded->menuEvents()), (std::vector<std::string>{"B", "C"}));
    auto items = decoded->menuItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->menuItemName(), "Open");
    EXPECT_EQ(items[0]->menuItemTitle(), "Orders");
    EXPECT_EQ(items[1]->menuItemName(), "Client.Start");
    auto decodedItem = std::dynamic_pointer_cast<NQDashboardModelItem>(items[0]);
    ASSERT_NE(decodedItem, nullptr);
    // The parent link must lead to the decoded dashboard, so decoding has to set it anew for each
    // object graph.
    EXPECT_EQ(decodedItem->parentModelObject(), std::static_pointer_cast<NQModelObject>(decoded));
}

// The keys of a dashboard archive that decodes, one of them replaced by the change (or left out).
void encodeDashboard(NQKeyedArchiver& coder, std::string_view replacedKey,
                     const std::function<void(NQKeyedArchiver&)>& change) {
    // The three lists are written even though they are empty, because an absent list is refused,
    // as the row without "events.nq" shows.
    const std::vector<std::shared_ptr<const NQObject>> none;
    coder.encodeString(std::string("Home"), "name.nq");
    if (replacedKey != "title.nq") {
        coder.encodeString(std::string("Home"), "title.nq");
    }
    for (std::string_view key : {"items.nq", "notifications.nq", "events.nq"}) {
        if (replacedKey != key) {
            coder.encodeObjectArray(none, key);
        }
    }
    // The change runs last and may write the key that was held back. For a key that is not in the
    // base set, such as "controlType.nq" or "background.nq", nothing is held back and the change
    // simply adds it.
    change(coder);
}

TEST(NQDashboardModel, ArchivesOutsideTheLayoutDecodeAsNoObject) {
    struct Row {
        std::string replacedKey;
        std::function<void(NQKeyedArchiver&)> change;
        bool decodes;
    };
    const auto nothing = [](NQKeyedArchiver&) {};
    // Control type 3 is the highest raw value and decodes, while 4 is one past it and refuses the
    // archive. The text "1" is refused too, so numbers are not read out of strings. A missing
    // title is an error here, although a dashboard created in code may go without one.
    const std::vector<Row> rows = {
        {"", nothing, true},
        {"controlType.nq", [](NQKeyedArchiver& c) { c.encodeInteger(3, "controlType.nq"); }, true},
        {"controlType.nq", [](NQKeyedArchiver& c) { c.encodeInteger(4, "controlType.nq"); }, false},
        {"controlType.nq", [](NQKeyedArchiver& c) { c.encodeString(std::string("1"), "controlType.nq"); }, false},
        {"title.nq", nothing, false},
        {"title.nq", [](NQKeyedArchiver& c) { c.encodeInteger(1, "title.nq"); }, false},
        {"background.nq", [](NQKeyedArchiver& c) { c.encodeInteger(1, "background.nq"); }, false},
        {"items.nq", [](NQKeyedArchiver& c) { c.encodeString(std::string("x"), "items.nq"); }, false},
        {"events.nq", nothing, false},
        {"events.nq",
         [](NQKeyedArchiver& c) {
             // The container is right but its element is a dashboard item and not an event, so the
             // class of the elements is checked as well.
             c.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>{item("Open", "Orders")}, "events.nq");
         },
         false},
    };
    for (const Row& row : rows) {
        auto decoded = nqtest::decodeImpostor<NQDashboardModel>(
            "NQDashboardModel", [&row](NQKeyedArchiver& coder) { encodeDashboard(coder, row.replacedKey, row.change); });
        EXPECT_EQ(decoded != nullptr, row.decodes) << row.replacedKey;
        if (decoded) {
            // The base archive holds no key for the application bars, so decoding gives false. A
            // dashboard created in code without contents answers true, so the default of the
            // constructor does not apply to archives.
            EXPECT_FALSE(decoded->menuShowApplicationBars()) << "a missing Boolean reads as false";
        }
    }
}

TEST(NQDashboardModelItem, DecodesOnlyWithAnEvent) {
    auto withoutEvent = nqtest::decodeImpostor<NQDashboardModelItem>("NQDashboardModelItem", [](NQKeyedArchiver& coder) {
        coder.encodeString(std::string("Orders"), "name.nq");
    });
    EXPECT_EQ(withoutEvent, nullptr);
    auto imageNotText = nqtest::decodeImpostor<NQDashboardModelItem>("NQDashboardModelItem", [](NQKeyedArchiver& coder) {
        // The event is present this time, which leaves the integer image name as the only reason
        // for the refusal.
        coder.encodeObject(NamedTestEvent::make("Open"), "eventDesc.nq");
        coder.encodeInteger(3, "imageName.nq");
    });
    EXPECT_EQ(imageNotText, nullptr);
}

TEST(NQMenuControlType, ComesFromRawValuesZeroToThree) {
    EXPECT_EQ(NQMenuControlTypeFromRawValue(0), NQMenuControlType::Default);
    EXPECT_EQ(NQMenuControlTypeFromRawValue(3), NQMenuControlType::Tabs);
    // Both neighbours of the range 0 to 3 give no value; they are not clamped to the nearest
    // control type.
    EXPECT_EQ(NQMenuControlTypeFromRawValue(4), std::nullopt);
    EXPECT_EQ(NQMenuControlTypeFromRawValue(-1), std::nullopt);
}

} // namespace
