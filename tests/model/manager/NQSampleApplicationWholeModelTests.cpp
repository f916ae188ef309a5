// The whole sample application (menu, work-with objects and panels with their
// layouts and events, themes, design systems) from its bundle and from a
// loopback server: cached, and reloaded from the cache as the same model.

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
using NQSampleApplicationWholeModel = nqtest::ModelManagerTest;

Bytes archiveOf(const std::shared_ptr<NQApplicationModel>& model) {
    return NQKeyedArchiver::archivedDataWithRootObject(model).value();
}

// A model holding a part of every subsystem of the sample.
void expectEveryKindOfMetadata(const std::shared_ptr<NQModel>& model) {
    ASSERT_NE(model, nullptr);
    const auto& applicationModel = model->applicationModel();
    ASSERT_NE(applicationModel, nullptr);
    EXPECT_NE(applicationModel->dashboardForName("Home"), nullptr);
    auto board = std::dynamic_pointer_cast<NQWorkWithModel>(applicationModel->workWithForName("NoteBoard"));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->workWithLevelRoot()->detail(), nullptr);
    ASSERT_NE(board->workWithLevelRoot()->detail()->layoutsManager(), nullptr);
    EXPECT_NE(board->workWithLevelRoot()->detail()->layoutsManager()->viewPortraitLayout(), nullptr);
    EXPECT_NE(applicationModel->workWithForName("WorkWithNote"), nullptr);
    EXPECT_NE(applicationModel->themeForName("FieldNotes"), nullptr);
    EXPECT_NE(applicationModel->themeForName("FieldNotesDark"), nullptr);
    EXPECT_NE(applicationModel->designSystemsForName("FieldNotesBrand"), nullptr);
}

// Loads the application, checks that the cache holds the model delivered,
// then reloads it from the cache and checks that it is the model the file holds.
void expectCachedAsTheSameModel(NQModelManager& manager, const std::shared_ptr<NQApplication>& application,
                                std::shared_ptr<NQModel> loaded, const std::filesystem::path& modelFile) {
    expectEveryKindOfMetadata(loaded);
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    const Bytes written = NQFiles::dataWithContentsOfFile(modelFile).value_or(Bytes());
    EXPECT_EQ(archiveOf(loaded->applicationModel()), written) << "the cache holds the model delivered";

    std::shared_ptr<NQModel> cached = manager.loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached, loaded);
    expectEveryKindOfMetadata(cached);
    // A model decoded from the file archives its tables in another order than
    // one just loaded: the reload is compared with the file decoded.
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(written);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(archiveOf(cached->applicationModel()), archiveOf(*decoded));
}

TEST_F(NQSampleApplicationWholeModel, FromTheServerIsCachedAndReloadsAsTheSameModel) {
    auto application = serverApplication();
    auto loaded = loadThroughDelegate(application);
    expectCachedAsTheSameModel(*manager, application, loaded, applicationModelFile(application));
    EXPECT_EQ(packageRequests(), 1u) << "the reload comes from the cache";
}

TEST_F(NQSampleApplicationWholeModel, FromItsBundleIsCachedAndReloadsAsTheSameModel) {
    auto bundle = NQBundle::bundleWithPath(nqtest::sampleApplicationFolder());
    ASSERT_TRUE(bundle.has_value());
    NQBundle::setMainBundle(*bundle);
    NQApplication::resetEmbeddedApplicationForTesting();
    environment.userDefaults()->setString(std::string("9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Home"),
                                          NQApplication::UserDefautsKeys::embeddedApplicationEntryPoint);
    std::shared_ptr<NQApplication> application = NQApplication::embeddedApplication();
    ASSERT_NE(application, nullptr);
    auto loaded = loadThroughDelegate(application);
    EXPECT_TRUE(server->requestedPaths().empty()) << "the embedded application reads its bundle";
    expectCachedAsTheSameModel(*manager, application, loaded, applicationModelFile(application));
}

} // namespace
