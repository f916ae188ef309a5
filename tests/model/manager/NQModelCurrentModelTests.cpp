/*
 * Checks how the current model is replaced and announced: a change posts one notification before
 * it and one after it, and a recorder subscribed to both keeps what they carried. Tests take the
 * recorded list after each step, so that a check sees only the posts of that step. The current
 * model is shared by the whole process, so the tests that change it first set it to none through a
 * scoped object. A last test covers the links between a new model and its container.
 */
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What one notification carried.
struct Posted {
    std::string name;
    std::shared_ptr<NQObject> sender;
    std::shared_ptr<NQModel> model;
    // Kept apart from the model, since a null model alone would not tell whether the notification
    // had no user info at all.
    bool hasUserInfo;
    bool onMainThread;
};

class CurrentModelNotifications {
public:
    CurrentModelNotifications() {
        for (const std::string& name :
             {NQModelWillChangeCurrentModelNotification, NQModelDidChangeCurrentModelNotification}) {
            // The callback captures this, so the recorder must stay at the same address while it
            // is subscribed.
            _tokens.push_back(NQNotificationCenter::defaultCenter()->addObserver(
                name, NQModel::classSender(), [this](const NQNotification& notification) {
                    _posted.push_back({notification.name(), notification.object(),
                                       notification.userInfo()[NQModelModelKey].asObjectOf<NQModel>(),
                                       !notification.userInfo().isAbsent(), NQIsMainThread()});
                }));
        }
    }
    // Hands over the list and leaves an empty one, so a second call without a change in between
    // returns nothing.
    std::vector<Posted> take() { return std::exchange(_posted, {}); }

private:
    std::vector<Posted> _posted;
    std::vector<NQNotificationObserverToken> _tokens;
};

TEST(NQModelCurrentModel, AChangeAnnouncesTheNewModelBeforeAndThePreviousAfter) {
    // Declared before the recorder, so that setting the start state is not recorded.
    NQScopedCurrentModel start(nullptr);
    CurrentModelNotifications notifications;
    auto first = NQModel::create(NQKBObjectsModel::create());
    auto second = NQModel::create(NQKBObjectsModel::create());

    NQModel::setCurrentModel(first);
    auto posted = notifications.take();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, NQModelWillChangeCurrentModelNotification);
    EXPECT_EQ(posted[0].sender, NQModel::classSender());
    EXPECT_EQ(posted[0].model, first);
    EXPECT_EQ(posted[1].name, NQModelDidChangeCurrentModelNotification);
    EXPECT_FALSE(posted[1].hasUserInfo) << "there was no current model before";
    EXPECT_EQ(NQModel::currentModel(), first);

    NQModel::setCurrentModel(second);
    posted = notifications.take();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].model, second);
    EXPECT_EQ(posted[1].model, first);

    NQModel::setCurrentModel(second);
    EXPECT_TRUE(notifications.take().empty()) << "the same model again changes nothing";

    // Clearing mirrors the first change: now the notification before it has nothing to carry, and
    // the one after it names the model that was left.
    NQModel::setCurrentModel(nullptr);
    posted = notifications.take();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_FALSE(posted[0].hasUserInfo) << "no new model";
    EXPECT_EQ(posted[1].model, second);
    EXPECT_EQ(NQModel::currentModel(), nullptr);
}

TEST(NQModelCurrentModel, ACallerOffTheMainThreadWaitsForTheChangeOnTheMainThread) {
    NQScopedCurrentModel start(nullptr);
    CurrentModelNotifications notifications;
    auto model = NQModel::create(NQKBObjectsModel::create());
    bool done = false;
    std::thread caller([&] {
        NQModel::setCurrentModel(model);
        done = NQModel::currentModel() == model;
    });
    // The main thread has to run its queue here, since the caller is blocked until the change is
    // made on it; joining first would wait forever. take() empties the list at each poll, which
    // works because one change posts both notifications in a single run on this same thread.
    ASSERT_TRUE(NQMainQueue::runUntil([&] { return notifications.take().size() == 2; }, std::chrono::seconds(10)));
    caller.join();
    // Read only after the join, so the write in the other thread is finished and visible.
    EXPECT_TRUE(done);
}

TEST(NQModelCurrentModel, TheModelIsItsOwnModelAndTheParentOfItsContainer) {
    auto container = NQKBObjectsModel::create();
    auto model = NQModel::create(container);
    EXPECT_EQ(model->nqModel(), model);
    EXPECT_EQ(container->nqModel(), model);
    EXPECT_EQ(model->info(), nullptr);
    EXPECT_NE(model->properties(), nullptr);
}

} // namespace
