// The sample application's menu with its items, events, subroutines and
// notification events: loaded from a loopback server, cached, and read back
// from the cache with every action intact.

#include "actions/NQActionTestSupport.h"
#include "model/manager/NQModelManagerTestFixture.h"

#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/application/NQDashboardModelItem.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NQSampleApplicationMenu = nqtest::ModelManagerTest;

// Each event as "name type: action tree".
std::vector<std::string> eventShapes(const NQDashboardModel::Events& events) {
    // Flattening events to strings lets two separately built models be compared by content and
    // makes a mismatch readable in the test output.
    std::vector<std::string> shapes;
    for (const auto& event : events) {
        // A missing name becomes "?" instead of dropping the event, so positions and counts stay
        // aligned. The type is printed as its number, as in "Refresh 2: ".
        shapes.push_back(event->eventName().value_or("?") + " " +
                         std::to_string(static_cast<int>(event->eventType())) + ": " +
                         nqtest::actionShape(event->eventRootActionDescriptor()));
    }
    return shapes;
}

void expectSampleMenu(const std::shared_ptr<NQModel>& model) {
    // A fatal assertion leaves the enclosing function, which must return void. Here it stops a
    // null model from being dereferenced on the next line.
    ASSERT_NE(model, nullptr);
    auto home = std::dynamic_pointer_cast<NQDashboardModel>(model->applicationModel()->dashboardForName("Home"));
    ASSERT_NE(home, nullptr);
    const std::vector<std::string> events = eventShapes(home->menuEvents());
    ASSERT_EQ(events.size(), 3u);
    // Compares the first eight characters, name and type, so this event's action tree may change
    // without breaking the check.
    EXPECT_EQ(events[0].substr(0, 8), "Start 0:");
    EXPECT_EQ(events[1], "Device.Shake 1: link:http://example.com/help");
    EXPECT_EQ(events[2].substr(0, 11), "Refresh 2: ");
    EXPECT_NE(events[2].find("composite"), std::string::npos) << events[2];
    // Parent links are not part of the shape strings, so they need their own check on the loaded
    // and the cached model alike.
    for (const auto& event : home->menuEvents()) {
        EXPECT_TRUE(nqtest::parentLinksHold(event->eventRootActionDescriptor())) << *event->eventName();
    }
    ASSERT_EQ(home->notificationEvents().size(), 1u);
    EXPECT_EQ(home->notificationEvents()[0]->eventName(), "NoteShared");

    // The size is asserted first because the items below are read by index.
    ASSERT_EQ(home->menuItems().size(), 2u);
    auto notes = std::dynamic_pointer_cast<NQDashboardModelItem>(home->menuItems()[0]);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->menuItemTitle(), "Notes");
    EXPECT_EQ(notes->menuItemImageName(), "fieldnotesicon");
    EXPECT_NE(notes->menuItemActionDescriptor(), nullptr);
    auto about = std::dynamic_pointer_cast<NQDashboardModelItem>(home->menuItems()[1]);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->eventDescriptor()->eventName(), "About");
}

TEST_F(NQSampleApplicationMenu, LoadsFromTheServerAndComesBackWholeFromTheCache) {
    auto application = serverApplication();
    // Must come first: this load fills the cache that the later call reads.
    auto loaded = loadThroughDelegate(application);
    expectSampleMenu(loaded);

    auto cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr) << "the cached model is answered at once";
    // A different object shows that the model was rebuilt and not handed back as the same
    // instance.
    EXPECT_NE(cached, loaded);
    expectSampleMenu(cached);
    // The shapes of the actions are the same in both.
    auto shapes = [](const std::shared_ptr<NQModel>& model) {
        return eventShapes(
            std::dynamic_pointer_cast<NQDashboardModel>(model->applicationModel()->dashboardForName("Home"))
                ->menuEvents());
    };
    // Catches differences in the action trees of the first and third events, which the checks
    // above match just in part.
    EXPECT_EQ(shapes(cached), shapes(loaded));
}

} // namespace
