/*
 * Drives a model's version check against a loopback server and watches the result from three
 * sides: the model's version state, the events its delegate records, and a count of internal
 * update notifications. A test usually serves a version document, starts a check and runs the main
 * queue until the check ends. Where the state then says newer metadata is available, updateModel()
 * reloads the application model, and the tests compare the old and new objects. Ordinary
 * applications are compared by one version number, embedded ones by major and minor. The last two
 * tests cover models that refuse to check at all.
 */
#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelDelegate.h"
#include "NQObjectsModel/model/NQModelUpdatesModel.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "model/manager/NQModelManagerTestSupport.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQScopedState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the model tells, on the main thread.
class RecordingModelDelegate : public NQModelDelegate {
public:
    void modelWillUpdate(const std::shared_ptr<NQModel>&) override { events.push_back("will update"); }
    void modelUpdated(const std::shared_ptr<NQModel>&) override { events.push_back("updated"); }
    void modelDidFailUpdatingWithError(const std::shared_ptr<NQModel>&, const NQError&) override {
        events.push_back("failed");
    }
    // Writes the state as its number, so the expected lists read "state 1" for UpToDate and "state
    // 2" for NewerMetadataAvailable.
    void modelVersionStateUpdated(const std::shared_ptr<NQModel>& model) override {
        events.push_back("state " + std::to_string(static_cast<int>(model->versionState())));
    }
    std::vector<std::string> events;
};

class NQModelUpdatesTest : public nqtest::ModelManagerTest {
protected:
    // The delegate is set after loading, so nothing told during the load reaches the event list
    // and each test starts with an empty one. A failed load stops here, before the null model is
    // used, and the test body is skipped.
    void SetUp() override {
        model = loadThroughDelegate(serverApplication());
        ASSERT_TRUE(model);
        model->setDelegate(delegate);
        updates = NQNotificationCenter::defaultCenter()->addObserver(
            NQModelInternalUpdateModelNotification, model, [this](const NQNotification&) { ++updateNotifications; });
    }

    // A later call replaces the answer for the same path, which lets a test serve one body after
    // another to the same model.
    void serveVersion(int status, std::string body) {
        server->respond("/FieldNotes/nqmetadata/nqversion.json", status, std::move(body), "application/json");
    }
    // Checks and serves the main queue until the check is over.
    void checkAndWait() {
        // The check must count as running as soon as checkForUpdates() returns, before the queue
        // is served; otherwise the wait below would end at once and prove nothing. So this helper
        // suits only a model that is expected to check, and it looks at the fixture's model alone.
        model->checkForUpdates();
        EXPECT_TRUE(model->modelUpdatesModel()->isChecking());
        EXPECT_TRUE(serveUntil([&] { return !model->modelUpdatesModel()->isChecking(); }));
    }

    std::shared_ptr<NQModel> model;
    std::shared_ptr<RecordingModelDelegate> delegate = std::make_shared<RecordingModelDelegate>();
    NQNotificationObserverToken updates;
    int updateNotifications = 0;
};

// Version 3 against a served "3". The first check still tells the delegate "state 1" although the
// state was UpToDate before it.
TEST_F(NQModelUpdatesTest, ALoadedModelIsUpToDateAndAnEqualVersionChangesNothing) {
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);
    ASSERT_EQ(model->applicationModel()->version(), 3u);
    serveVersion(200, R"({"version": "3"})");
    checkAndWait();
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 1"}));
    // Outside state 2 updateModel() has to do nothing. Serving the queue afterwards gives a
    // wrongly started update the chance to show itself in the events.
    model->updateModel();
    serveWhatIsPosted();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 1"})) << "no update outside state 2";
    EXPECT_EQ(updateNotifications, 0);
}

// The versions are 3 and 12, which must be compared as numbers: as text "12" would sort before "3"
// and no update would be found.
TEST_F(NQModelUpdatesTest, ANewerServerVersionReloadsTheApplicationOnce) {
    serveVersion(200, R"({"version": "12"})");
    checkAndWait();
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::NewerMetadataAvailable);
    EXPECT_EQ(model->modelUpdatesModel()->modelNewNqVersionAvailable(), 12u);

    // Holding the old application model keeps it alive, so its address cannot be reused and the
    // pointer comparison below is meaningful.
    const auto before = model->applicationModel();
    model->updateModel();
    // One event comes from the check and two from the update. A failed update would also bring the
    // count to three, so the wait ends either way and the exact list tells which happened.
    ASSERT_TRUE(serveUntil([&] { return delegate->events.size() >= 3; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 2", "will update", "updated"}));
    EXPECT_EQ(updateNotifications, 1);
    EXPECT_NE(model->applicationModel(), before) << "the same model object holds the new application model";
    EXPECT_EQ(model->applicationModel()->version(), 12u);
    // The state returns to UpToDate through the update itself, with no "state 1" among the events
    // so far.
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);

    // The next check finds the model at the server's version.
    checkAndWait();
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);
    EXPECT_EQ(updateNotifications, 1);
}

// The loaded model is at version 3. A served "2" is lower and leaves it up to date, while the
// other bodies hold no usable version: a negative one, a number where a string is expected, a
// missing key, and an array instead of a dictionary. None of them may leave a new version behind.
TEST_F(NQModelUpdatesTest, OnlyAGreaterVersionIsNewer) {
    struct Case {
        const char* body;
        NQModelUpdatesVersionState state;
    };
    const Case cases[] = {
        {R"({"version": "2"})", NQModelUpdatesVersionState::UpToDate},
        {R"({"version": "-4"})", NQModelUpdatesVersionState::Unknown},
        {R"({"version": 12})", NQModelUpdatesVersionState::Unknown},
        {R"({"other": "12"})", NQModelUpdatesVersionState::Unknown},
        {R"(["12"])", NQModelUpdatesVersionState::Unknown},
    };
    for (const Case& c : cases) {
        serveVersion(200, c.body);
        checkAndWait();
        EXPECT_EQ(model->versionState(), c.state) << c.body;
        EXPECT_EQ(model->modelUpdatesModel()->modelNewNqVersionAvailable(), std::nullopt) << c.body;
    }
    // Five checks ran and one event came, from the "2". Going to Unknown changes versionState()
    // without telling the delegate.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 1"})) << "an unusable answer tells nothing";
}

TEST_F(NQModelUpdatesTest, ComingBackToTheForegroundChecks) {
    serveVersion(200, R"({"version": "12"})");
    // The check starts while the notification is being posted, so it is already running on the
    // next line without serving the queue.
    NQNotificationCenter::defaultCenter()->postNotification(NQCurrentContextWillEnterForegroundNotification);
    EXPECT_TRUE(model->modelUpdatesModel()->isChecking());
    ASSERT_TRUE(serveUntil([&] { return !model->modelUpdatesModel()->isChecking(); }));
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::NewerMetadataAvailable);

    // A host without foreground notifications: its models do not wait for them.
    nqtest::ApplicationModelSpec spec;
    spec.serverBaseUrl = server->baseURL() + "FieldNotes/";
    std::shared_ptr<NQModel> quiet;
    {
        // The switch is off just while the model is created. The notification below is posted
        // after the switch is back, so the model must have settled at creation whether it listens.
        NQScopedMultitaskingNotifications withoutForegroundNotifications(false);
        quiet = NQModel::create(nullptr, nqtest::makeApplicationModel(spec), NQValue());
    }
    NQNotificationCenter::defaultCenter()->postNotification(NQCurrentContextWillEnterForegroundNotification);
    EXPECT_FALSE(quiet->modelUpdatesModel()->isChecking());
    // The second notification also started a check on the fixture's model; it is waited for so
    // that it does not outlive the test.
    ASSERT_TRUE(serveUntil([&] { return !model->modelUpdatesModel()->isChecking(); }));
}

// Starts from a known state 2, so a lost or overwritten state would show. The 500 answer carries a
// valid "3", which would give UpToDate if the body were read despite the status. Text that is not
// JSON counts as a failure too and keeps the state, unlike well-formed JSON of the wrong shape,
// which gives Unknown.
TEST_F(NQModelUpdatesTest, AServerFailureChangesNothing) {
    serveVersion(200, R"({"version": "12"})");
    checkAndWait();
    ASSERT_EQ(model->versionState(), NQModelUpdatesVersionState::NewerMetadataAvailable);
    // The bodies are spelled as std::string so that the three pairs have one type, which the
    // braced list needs.
    for (auto [status, body] : {std::pair{500, std::string(R"({"version": "3"})")}, std::pair{404, std::string()},
                                std::pair{200, std::string("{not json")}}) {
        serveVersion(status, body);
        checkAndWait();
        EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::NewerMetadataAvailable) << status << body;
    }
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 2"}));
    EXPECT_EQ(updateNotifications, 0);
}

TEST_F(NQModelUpdatesTest, AFailedUpdateKeepsTheApplicationModel) {
    serveVersion(200, R"({"version": "12"})");
    checkAndWait();
    // The version check has already succeeded by now, so this failure hits the reload that
    // updateModel() starts and not the check.
    server->respond("/FieldNotes/nqmetadata/home.ios.nqqv", 500, "down");
    const auto before = model->applicationModel();
    model->updateModel();
    ASSERT_TRUE(serveUntil([&] { return delegate->events.size() >= 3; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 2", "will update", "failed"}));
    // The pointer is compared, not the content: a failed reload must leave the very same object in
    // place.
    EXPECT_EQ(model->applicationModel(), before);
    EXPECT_EQ(updateNotifications, 0);
}

// An embedded application model at version 2.4 whose entry point's version
// document the loopback server answers.
std::shared_ptr<NQModel> embeddedModel(const std::string& serverBaseUrl) {
    auto settings = std::make_shared<NQApplicationSettings>(std::nullopt, std::nullopt, NQObjectType::None,
                                                            std::nullopt, false, NQInterfaceOrientation::Any, nullptr,
                                                            std::vector<std::string>{"Any Platform"}, std::nullopt);
    // The minor version comes before the major one in this call, so 4, 2 stands for version 2.4.
    auto application = NQApplicationModel::create(
        NQURL::URLWithString(serverBaseUrl), 15, std::string(NQDefaultApplication::placeholderUUID), 7, 4, 2,
        std::make_shared<NQApplicationEntryPoint_Menu>("FieldHome", NQValue()), {}, std::make_shared<NQResources>(),
        settings);
    // This flag makes isEmbeddedApplication() true, and with it the check reads major and minor
    // from the entry point's document.
    application->setModelFlags(NQApplicationModel::embeddedApplicationModelFlag);
    return NQModel::create(nullptr, application, NQValue());
}

// Compared with 2.4, the major version decides first: 3.0 is a newer application although its
// minor is lower, and 1.9 is not newer although 9 is above 4. With equal majors, 2.5 is newer
// metadata and 2.4 is up to date. Numbers and numeric strings both count here. A missing minor, or
// a plain "version" key, gives Unknown.
TEST_F(NQModelUpdatesTest, AnEmbeddedApplicationComparesItsMajorAndMinorVersions) {
    struct Case {
        const char* body;
        NQModelUpdatesVersionState state;
    };
    const Case cases[] = {
        {R"({"major": 3, "minor": 0, "uri": "https://store.example.com/fieldnotes"})",
         NQModelUpdatesVersionState::NewerApplicationVersionAvailable},
        {R"({"major": 2, "minor": 5})", NQModelUpdatesVersionState::NewerMetadataAvailable},
        {R"({"major": "2", "minor": "5"})", NQModelUpdatesVersionState::NewerMetadataAvailable},
        {R"({"major": 2, "minor": 4})", NQModelUpdatesVersionState::UpToDate},
        {R"({"major": 1, "minor": 9})", NQModelUpdatesVersionState::UpToDate},
        {R"({"major": 3})", NQModelUpdatesVersionState::Unknown},
        {R"({"version": "12"})", NQModelUpdatesVersionState::Unknown},
    };
    // Taken before the loop and compared after it, this shows that no embedded check asked for the
    // ordinary version document.
    const std::size_t versionRequests = server->requestCount("/FieldNotes/nqmetadata/nqversion.json");
    // Declared before the handler that refers to it, so it is destroyed after the handler has been
    // taken away.
    std::vector<NQURL> opened;
    NQScopedSetting<NQModel_NQModelUpdatesModel::openURLHandler,
                    NQModel_NQModelUpdatesModel::setOpenURLHandler>
        openURL([&opened](const NQURL& url) { opened.push_back(url); });
    for (const Case& c : cases) {
        // A fresh model and listener for each case, so no state or event carries over from the
        // case before.
        auto embedded = embeddedModel(server->baseURL() + "FieldNotes/");
        ASSERT_TRUE(embedded->applicationModel()->isEmbeddedApplication());
        auto listener = std::make_shared<RecordingModelDelegate>();
        embedded->setDelegate(listener);
        // The entry point's name, lower-cased, names the document.
        server->respond("/FieldNotes/nqmetadata/fieldhome.ios.json", 200, c.body, "application/json");
        embedded->checkForUpdates();
        ASSERT_TRUE(serveUntil([&] { return !embedded->modelUpdatesModel()->isChecking(); })) << c.body;
        EXPECT_EQ(embedded->versionState(), c.state) << c.body;
        EXPECT_EQ(listener->events.size(), c.state == NQModelUpdatesVersionState::Unknown ? 0u : 1u) << c.body;
        // Called in every case, whatever the state. Just the 3.0 document has a "uri", so one
        // opened link is expected in total.
        embedded->openAppStore();
    }
    ASSERT_EQ(opened.size(), 1u) << "only the newer application version has a link";
    EXPECT_EQ(opened[0].absoluteString(), "https://store.example.com/fieldnotes");
    EXPECT_EQ(server->requestCount("/FieldNotes/nqmetadata/nqversion.json"), versionRequests);
}

TEST_F(NQModelUpdatesTest, AMiniAppNeverChecks) {
    nqapplicationtest::NQApplicationEnvironment superApp({{"NQMiniprogramsEnabled", NQValue::boolean(true)},
                                                          {"NQDefaultServerMainEntryPoint", NQValue::string("x")}});
    // The server address is a usable one, so the refusal to check comes from being a mini app and
    // not from the address.
    auto miniApp = NQApplicationModel::miniAppWithIdentifier(
        "shop", NQURL::URLWithString(server->baseURL() + "FieldNotes/"), 41, std::nullopt, 3, 0, 0,
        std::make_shared<NQApplicationEntryPoint_Menu>("Home", NQValue()), {}, std::make_shared<NQResources>(),
        nullptr);
    ASSERT_TRUE(miniApp);
    auto model = NQModel::create(nullptr, miniApp, NQValue());
    model->checkForUpdates();
    // Looking right away is enough, because a check that starts is visible as soon as
    // checkForUpdates() returns.
    EXPECT_FALSE(model->modelUpdatesModel()->isChecking());
}

// The ftp address parses but is no server to ask, so no check starts and the state stays Unknown,
// whereas a model loaded from the server begins as UpToDate.
TEST_F(NQModelUpdatesTest, AnApplicationWithoutAValidServerNeverChecks) {
    auto bare = NQModel::create(nullptr, nqtest::makeApplicationModel([] {
                                    nqtest::ApplicationModelSpec spec;
                                    spec.serverBaseUrl = "ftp://files.example.com/";
                                    return spec;
                                }()),
                                NQValue());
    bare->checkForUpdates();
    EXPECT_FALSE(bare->modelUpdatesModel()->isChecking());
    EXPECT_EQ(bare->versionState(), NQModelUpdatesVersionState::Unknown);
}

} // namespace
