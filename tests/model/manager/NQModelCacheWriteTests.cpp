// The model reaches the delegates before its cache is written: until the
// files are written a request is answered with that model, a later load's
// files follow an earlier one's, and a failed write is logged and leaves the
// load delivered.

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/threading/NQOperationQueue.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "model/manager/NQModelManagerTestFixture.h"
#include "support/NQRecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nqtest::ModelManagerTest;
using nqtest::RecordingDelegate;

class NQModelCacheWrite : public ModelManagerTest {
protected:
    // A load from the source whose cache is not written yet: the cache queue holds it.
    std::shared_ptr<NQModel> deliveredBeforeItsCache(const std::shared_ptr<NQApplication>& application,
                                                     bool useCache = true) {
        auto delegate = std::make_shared<RecordingDelegate>();
        EXPECT_EQ(manager->loadModelForApplication(application, delegate, useCache), nullptr);
        EXPECT_TRUE(serveUntil([&] { return delegate->calls() == 1; }));
        // The archive is made on the main queue; the files wait on the held cache queue.
        serveWhatIsPosted();
        return delegate->loaded.empty() ? nullptr : delegate->loaded[0];
    }
};

TEST_F(NQModelCacheWrite, ARequestBeforeTheCacheIsWrittenIsAnsweredWithTheModelDelivered) {
    auto application = serverApplication();
    manager->cacheWriteQueue()->setSuspended(true);
    std::shared_ptr<NQModel> delivered = deliveredBeforeItsCache(application);
    ASSERT_NE(delivered, nullptr);
    EXPECT_FALSE(std::filesystem::exists(modelInfoFile(application)));

    auto delegate = std::make_shared<RecordingDelegate>();
    EXPECT_EQ(manager->loadModelForApplication(application, delegate), delivered);
    serveWhatIsPosted();
    EXPECT_EQ(delegate->calls(), 0u) << "answered at once, as from a cache";
    EXPECT_EQ(packageRequests(), 1u) << "no second load";

    manager->cacheWriteQueue()->setSuspended(false);
    manager->waitUntilCacheWritten();
    ASSERT_TRUE(std::filesystem::exists(modelInfoFile(application)));
    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached, delivered) << "once written, the cache serves a model of its own";
    EXPECT_EQ(cached->applicationModel()->appName(), delivered->applicationModel()->appName());
    EXPECT_EQ(packageRequests(), 1u);
}

// A load with the cache refused while the cache of the one before is still to
// be written: both are written, in order, and the later one is what remains.
TEST_F(NQModelCacheWrite, TheCacheOfALaterLoadFollowsAnEarlierOne) {
    auto application = serverApplication();
    manager->cacheWriteQueue()->setSuspended(true);
    std::shared_ptr<NQModel> first = deliveredBeforeItsCache(application);
    std::shared_ptr<NQModel> second = deliveredBeforeItsCache(application, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(packageRequests(), 2u);
    EXPECT_EQ(manager->loadModelForApplication(application, nullptr), second);

    manager->cacheWriteQueue()->setSuspended(false);
    manager->waitUntilCacheWritten();
    std::shared_ptr<NQModel> cached = manager->loadModelForApplication(application, nullptr);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->info()->applicationModelDigest(), second->info()->applicationModelDigest());
    EXPECT_NE(first->info()->applicationModelDigest(), second->info()->applicationModelDigest());
}

TEST_F(NQModelCacheWrite, AFailedWriteIsLoggedAndTheLoadStaysDelivered) {
    NQScopedRecordingLogger logger;
    auto application = serverApplication();
    // A folder where the model file goes: no file can be renamed over it.
    std::filesystem::create_directories(applicationModelFile(application));
    std::shared_ptr<NQModel> delivered = loadThroughDelegate(application);
    ASSERT_NE(delivered, nullptr);
    const std::vector<std::string> messages = logger->messages();
    EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                           [](const std::string& message) {
                               return message.find("Could not encode app model") != std::string::npos;
                           }),
              messages.end())
        << logger->allText();
    EXPECT_FALSE(std::filesystem::exists(modelInfoFile(application)));
    // The next request, with nothing cached, loads again.
    std::filesystem::remove(applicationModelFile(application));
    EXPECT_NE(loadThroughDelegate(application), nullptr);
    EXPECT_EQ(packageRequests(), 2u);
    EXPECT_TRUE(std::filesystem::exists(modelInfoFile(application)));
}

} // namespace
