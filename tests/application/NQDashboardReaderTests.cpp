/*
 * Checks how a load operation turns a JSON menu document into a dashboard model. The fixture gives
 * each test its own folder and operation; a helper writes the document there, loads it by name and
 * narrows the result to the dashboard class. The tests then look at the members read, the defaults
 * for absent or odd values, and the error messages with the place in the document they point to.
 * The last ones cover names that are not accepted and a load cancelled before it starts. A
 * successful result may still hold a null pointer, so success and presence are separate questions.
 */
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/application/NQDashboardModelItem.h"
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

// A load operation reading ".menu" documents from a folder of its own.
class NQDashboardReader : public testing::Test {
protected:
    NQDashboardReader() : folder(NQTemporaryFolder::create("nq-dashboard").value()) {
        auto application = std::make_shared<NQApplicationDescriptor>();
        application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue())});
        operation = std::make_shared<NQApplicationModelLoadOperation>(
            std::make_shared<NQModelLoadOperationContext>(application));
        // Metadata errors carry their description only when developer information is shown.
        NQUtilities::setShowDeveloperInfo(true);
    }

    // The stream is a temporary that closes at the end of its statement, so the document is fully
    // written before the load opens it. Writing the same name again replaces the earlier document.
    // An error is passed on as it is, while a null object or one of another class comes out of the
    // cast as a success holding null.
    NQResult<std::shared_ptr<NQDashboardModel>> read(const std::string& name, const std::string& document) {
        std::ofstream(folder.path() / (name + ".menu.json")) << document;
        NQResult<std::shared_ptr<NQQVObjectModel>> read =
            operation->loadDashboardFromURL(folder.fileURL(), name);
        if (!read) {
            return NQFailure(read.error());
        }
        return std::dynamic_pointer_cast<NQDashboardModel>(*read);
    }
    // Gives a text even when the load succeeds, so a missing error shows up as "(no error)" in a
    // failed search for the message.
    std::string failure(const std::string& document) {
        auto result = read("board", document);
        return result ? std::string("(no error)") : result.error().localizedDescription();
    }

    // Members are built in this order and destroyed in reverse. The switches therefore exist
    // before the constructor body changes the developer setting, and the folder outlives the
    // operation that reads from it.
    NQScopedUtilitiesSwitches switches;
    NQTemporaryFolder folder;
    std::shared_ptr<NQApplicationModelLoadOperation> operation;
};

TEST_F(NQDashboardReader, ReadsEveryMemberOfADashboardWithoutEvents) {
    auto dashboard = read("home", R"({"Dashboard": {
        "@Title": "Field Notes",
        "@Background": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-HomeBG",
        "@Header": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Header",
        "@Class": "Dashboard.Home",
        "@Control": "Tabs",
        "@showApplicationBars": false,
        "@applicationBarsClass": "Bars",
        "variables": {},
        "events": {},
        "notifications": {},
        "instanceProperties": {"@IntegratedSecurityLevel": "Authentication", "@Version": "16.0",
                               "@IntegratedSecurityShowLogoutButton": false}}})");
    ASSERT_TRUE(dashboard.has_value()) << dashboard.error().description();
    ASSERT_NE(*dashboard, nullptr);
    const auto& d = **dashboard;
    // The name comes from the one asked for at loading; the document itself holds none.
    EXPECT_EQ(d.menuName(), "home");
    EXPECT_EQ(d.menuTitle(), "Field Notes");
    // The identifier in front of the name is cut off, so
    // "9fb193d9-64a4-4d30-b129-ff7c76830f7e-HomeBG" gives "HomeBG".
    EXPECT_EQ(d.menuBackgroundImageName(), "HomeBG") << "image names keep their case";
    EXPECT_EQ(d.menuHeaderImageName(), "Header");
    EXPECT_EQ(d.menuStyleClassName(), "Dashboard.Home");
    EXPECT_EQ(d.menuControlType(), NQMenuControlType::Tabs);
    EXPECT_FALSE(d.menuShowApplicationBars());
    EXPECT_EQ(d.menuApplicationBarsClassName(), "Bars");
    // A document that says nothing about the button gets true, so false here proves that the
    // nested property was read.
    EXPECT_FALSE(d.menuShowLogoutButton());
    EXPECT_EQ(d.menuSecurityLevel(), "Authentication");
    EXPECT_EQ(d.metadataVersion(), "16.0");
    EXPECT_TRUE(d.menuItems().empty());
    EXPECT_TRUE(d.menuEvents().empty());
}

TEST_F(NQDashboardReader, TheDeclaredNameIsKeptAndTheDocumentNameIsLowerCased) {
    // This first read also puts "reports.menu.json" into the folder for the second load, which
    // asks for "Reports". The file is found under the lower-cased name, which matters on file
    // systems that tell case apart, while the model keeps the capital letter.
    auto dashboard = read("reports", R"({"Dashboard": {}})");
    ASSERT_TRUE(dashboard.has_value());
    auto again = operation->loadDashboardFromURL(folder.fileURL(), "Reports");
    ASSERT_TRUE(again.has_value()) << again.error().description();
    EXPECT_EQ((*again)->name(), "Reports");
}

TEST_F(NQDashboardReader, DefaultsFollowTheDocument) {
    struct Row {
        std::string dashboard;
        NQMenuControlType control;
        std::string title;
        bool showBars;
        bool showLogout;
    };
    // Control names are matched with their case, so "tabs" gives the default, and so does the
    // number 3, although 3 is a valid raw value in an archive. Switches are more lenient: the text
    // "false" counts as false. Without a setting the logout button is shown, unlike on a dashboard
    // created in code with no contents.
    const std::vector<Row> rows = {
        {R"({})", NQMenuControlType::Default, "Menu", true, true},
        {R"({"@Control": "List", "@Title": ""})", NQMenuControlType::List, "Menu", true, true},
        {R"({"@Control": "Table"})", NQMenuControlType::Table, "Menu", true, true},
        {R"({"@Control": "tabs"})", NQMenuControlType::Default, "Menu", true, true},
        {R"({"@Control": 3, "@showApplicationBars": "false"})", NQMenuControlType::Default, "Menu", false,
         true},
        {R"({"instanceProperties": {"@IntegratedSecurityShowLogoutButton": "false"}})",
         NQMenuControlType::Default, "Menu", true, false},
    };
    for (const Row& row : rows) {
        // Each row overwrites the same document and loads it through the same operation, so the
        // differing results also show that an earlier dashboard is not handed out again.
        auto dashboard = read("board", R"({"Dashboard": )" + row.dashboard + "}");
        ASSERT_TRUE(dashboard.has_value()) << row.dashboard << ": " << dashboard.error().description();
        EXPECT_EQ((*dashboard)->menuControlType(), row.control) << row.dashboard;
        EXPECT_EQ((*dashboard)->menuTitle(), row.title) << row.dashboard;
        EXPECT_EQ((*dashboard)->menuShowApplicationBars(), row.showBars) << row.dashboard;
        EXPECT_EQ((*dashboard)->menuShowLogoutButton(), row.showLogout) << row.dashboard;
    }
}

TEST_F(NQDashboardReader, FaultyDocumentsFailWithTheirMessage) {
    struct Row {
        std::string document;
        std::string message;
    };
    // Messages are searched for as parts of the error text. The last two rows only require that
    // the text names the faulty member, not an exact wording.
    const std::vector<Row> rows = {
        {R"([1, 2])", "Expected Dashboard metadata to be a JSON object."},
        {R"({"Dashboard": "Home"})", "Expected Dashboard metadata to be a JSON object."},
        {R"({"Dashboard": {"@applicationBarsClass": 5}})", "@applicationBarsClass must be a string"},
        {R"({"Dashboard": {"events": {"Item": ["Start"]}}})",
         "Dashboard event/sub metadata must be a dictionary"},
        {R"({"Dashboard": {"subroutines": {"Item": 7}}})",
         "Dashboard event/sub metadata must be a dictionary"},
        {R"({"Dashboard": {"instanceProperties": "x"}})", "instanceProperties"},
        {R"({"Dashboard": {"variables": []}})", "variables"},
    };
    for (const Row& row : rows) {
        EXPECT_NE(failure(row.document).find(row.message), std::string::npos) << row.document;
    }
}

TEST_F(NQDashboardReader, FaultsSayWhereInTheDocumentTheyAre) {
    struct Row {
        std::string document;
        std::string description;
    };
    // A description is the message, then a line with the document name and the path to the fault.
    // List positions count from zero: in the second row "Start" is Item[0], so the bad "Stop" is
    // reported at Item[1]. When the dashboard value itself is of the wrong kind, only the document
    // is named.
    const std::vector<Row> rows = {
        {R"({"Dashboard": {"@applicationBarsClass": 5}})",
         "@applicationBarsClass must be a string\nat board.menu: Dashboard.@applicationBarsClass"},
        {R"({"Dashboard": {"events": {"Item": [{"@name": "Start"}, "Stop"]}}})",
         "Dashboard event/sub metadata must be a dictionary\nat board.menu: Dashboard.events.Item[1]"},
        {R"({"Dashboard": {"Item": [{"@name": "Open"}, {"@Description": "Close"}]}})",
         "Event descriptor's must have a name.\nat board.menu: Dashboard.Item[1]"},
        {R"({"Dashboard": {"notifications": {"Action": [3]}}})",
         "Expected metadata for an event descriptor to be a JSON object.\nat board.menu: "
         "Dashboard.notifications.Action[0]"},
        {R"({"Dashboard": "Home"})", "Expected Dashboard metadata to be a JSON object.\nat board.menu"},
    };
    for (const Row& row : rows) {
        // A new operation over the same load context means that the read context asked below
        // belongs to an operation that has read this row's document only.
        operation = std::make_shared<NQApplicationModelLoadOperation>(operation->modelLoadContext());
        auto result = read("board", row.document);
        ASSERT_FALSE(result) << row.document;
        // The place is added by the read context on request, so it must come from the operation
        // that produced the error. The whole text is compared here, not a part of it.
        EXPECT_EQ(operation->readContext().errorSayingWhere(result.error()).localizedDescription(),
                  row.description);
    }
}

TEST_F(NQDashboardReader, ItemsEventsSubroutinesAndNotificationsAreReadWithTheVariablesTheyUse) {
    // "&Count" in the item's parameter and the name in "@call" both refer to the variable declared
    // at the top. "Item" and "Action" may hold a single object or a list: the one notification is
    // given without brackets.
    auto dashboard = read("board", R"({"Dashboard": {
        "variables": {"variable": [{"Name": "Count", "Type": "Numeric"}]},
        "notifications": {"Action": {"@name": "Pushed", "@Link": "a.b"}},
        "events": {"Item": [{"@name": "Start"}, {"@name": "Client.Start"}]},
        "subroutines": {"Item": [{"@name": "Refresh", "Item": {"@Link": "c.d"}},
                                 {"@name": "Client.Start", "@actionType": "ExternalObject"}]},
        "Item": [{"@name": "Open", "@Description": "Open it", "@Class": "Big",
                  "@Image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-HomeIcon",
                  "@call": "84a12160-f59b-4ad7-a683-ea4481ac23e9-Count",
                  "parameters": {"parameter": {"@value": "&Count"}}}]}})");
    ASSERT_TRUE(dashboard) << dashboard.error().localizedDescription();
    const auto& events = (*dashboard)->menuEvents();
    // Events come first and subroutines after them, each in document order: Start, Client.Start,
    // Refresh, Client.Start. The repeated name is kept twice, not merged.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]->eventType(), NQEventType::Plain);
    EXPECT_EQ(events[1]->eventType(), NQEventType::ExternalObject); // a dotted name among the events
    EXPECT_EQ(events[2]->eventName(), "Refresh");
    // Being listed under the subroutines gives Refresh its type, and its nested "Item" becomes the
    // root action. The entry after it also sits there, but is an external object.
    EXPECT_EQ(events[2]->eventType(), NQEventType::Subroutine);
    EXPECT_TRUE(events[2]->eventRootActionDescriptor());
    EXPECT_EQ(events[3]->eventType(), NQEventType::ExternalObject);
    ASSERT_EQ((*dashboard)->notificationEvents().size(), 1u);
    EXPECT_EQ((*dashboard)->notificationEvents()[0]->eventName(), "Pushed");

    const auto& items = (*dashboard)->menuItems();
    ASSERT_EQ(items.size(), 1u);
    auto item = std::dynamic_pointer_cast<NQDashboardModelItem>(items[0]);
    ASSERT_TRUE(item);
    // The title comes from "@Description", while "@name" names the event.
    EXPECT_EQ(item->menuItemTitle(), "Open it");
    // Item images lose the leading identifier and are lower-cased, unlike the dashboard's
    // background and header images, which keep their case.
    EXPECT_EQ(item->menuItemImageName(), "homeicon");
    EXPECT_EQ(item->eventDescriptor()->eventName(), "Open");
    EXPECT_TRUE(item->menuItemActionDescriptor());

    // Members given as lists rather than objects count as absent.
    auto listed = read("board", R"({"Dashboard": {"events": [{"Item": {"@name": "Start"}}]}})");
    // The load succeeds and just has no events. The variables are stricter: a list in their place
    // is an error, as the table of faulty documents shows.
    ASSERT_TRUE(listed);
    EXPECT_TRUE((*listed)->menuEvents().empty());
}

TEST_F(NQDashboardReader, ADashboardNameThatIsNoSingleSegmentIsRefused) {
    // The name would lead out of the folder, so it is refused with a model error instead of being
    // joined to the path.
    auto result = operation->loadDashboardFromURL(folder.fileURL(), "../home");
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().isModelError());
}

TEST_F(NQDashboardReader, ACancelledLoadReadsNothingAndGivesNoError) {
    // The document exists and is valid, so the null below can only come from the cancellation and
    // not from a missing file.
    std::ofstream(folder.path() / "home.menu.json") << R"({"Dashboard": {}})";
    operation->cancel();
    auto result = operation->loadDashboardFromURL(folder.fileURL(), "home");
    // Cancelling is not a failure: the result is a success without an object, so a caller has to
    // check the pointer before using it.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, nullptr);
}

} // namespace
