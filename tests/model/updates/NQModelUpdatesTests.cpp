#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelDelegate.h"
#include "NQObjectsModel/model/NQModelUpdatesModel.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "model/manager/NQModelManagerTestSupport.h"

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
    void modelVersionStateUpdated(const std::shared_ptr<NQModel>& model) override {
        events.push_back("state " + std::to_string(static_cast<int>(model->versionState())));
    }
    std::vector<std::string> events;
};

class NQModelUpdatesTest : public nqtest::ModelManagerTest {
protected:
    void SetUp() override {
        model = loadThroughDelegate(serverApplication());
        ASSERT_TRUE(model);
        model->setDelegate(delegate);
        updates = NQNotificationCenter::defaultCenter()->addObserver(
            NQModelInternalUpdateModelNotification, model, [this](const NQNotification&) { ++updateNotifications; });
    }

    void serveVersion(int status, std::string body) {
        server->respond("/FieldNotes/nqmetadata/nqversion.json", status, std::move(body), "application/json");
    }
    // Checks and serves the main queue until the check is over.
    void checkAndWait() {
        model->checkForUpdates();
        EXPECT_TRUE(model->modelUpdatesModel()->isChecking());
        EXPECT_TRUE(serveUntil([&] { return !model->modelUpdatesModel()->isChecking(); }));
    }

    std::shared_ptr<NQModel> model;
    std::shared_ptr<RecordingModelDelegate> delegate = std::make_shared<RecordingModelDelegate>();
    NQNotificationObserverToken updates;
    int updateNotifications = 0;
};

TEST_F(NQModelUpdatesTest, ALoadedModelIsUpToDateAndAnEqualVersionChangesNothing) {
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);
    ASSERT_EQ(model->applicationModel()->version(), 3u);
    serveVersion(200, R"({"version": "3"})");
    checkAndWait();
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 1"}));
    model->updateModel();
    serveWhatIsPosted();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 1"})) << "no update outside state 2";
    EXPECT_EQ(updateNotifications, 0);
}

TEST_F(NQModelUpdatesTest, ANewerServerVersionReloadsTheApplicationOnce) {
    serveVersion(200, R"({"version": "12"})");
    checkAndWait();
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::NewerMetadataAvailable);
    EXPECT_EQ(model->modelUpdatesModel()->modelNewNqVersionAvailable(), 12u);

    const auto before = model->applicationModel();
    model->updateModel();
    ASSERT_TRUE(serveUntil([&] { return delegate->events.size() >= 3; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 2", "will update", "updated"}));
    EXPECT_EQ(updateNotifications, 1);
    EXPECT_NE(model->applicationModel(), before) << "the same model object holds the new application model";
    EXPECT_EQ(model->applicationModel()->version(), 12u);
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);

    // The next check finds the model at the server's version.
    checkAndWait();
    EXPECT_EQ(model->versionState(), NQModelUpdatesVersionState::UpToDate);
    EXPECT_EQ(updateNotifications, 1);
}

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
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 1"})) << "an unusable answer tells nothing";
}

TEST_F(NQModelUpdatesTest, AServerFailureChangesNothing) {
    serveVersion(200, R"({"version": "12"})");
    checkAndWait();
    ASSERT_EQ(model->versionState(), NQModelUpdatesVersionState::NewerMetadataAvailable);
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
    server->respond("/FieldNotes/nqmetadata/home.ios.nqqv", 500, "down");
    const auto before = model->applicationModel();
    model->updateModel();
    ASSERT_TRUE(serveUntil([&] { return delegate->events.size() >= 3; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"state 2", "will update", "failed"}));
    EXPECT_EQ(model->applicationModel(), before);
    EXPECT_EQ(updateNotifications, 0);
}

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
