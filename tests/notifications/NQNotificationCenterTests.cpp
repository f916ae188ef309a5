/*
 * Checks how NQNotificationCenter registers observers and delivers posts. addObserver returns a
 * token that owns the registration: destroying it, overwriting it or calling remove() ends the
 * delivery, so the tests keep their tokens in named variables. A post runs the matching callbacks
 * on the posting thread before it returns, which is why results can be checked right after it. The
 * later tests cover lifetimes and concurrency: a token that outlives its centre, observers that
 * change the list during a post, a sender that is gone, and posts from several threads.
 */
#include "NQFoundation/core/NQException.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A fresh centre per test, so tests do not see each other's observers.
std::shared_ptr<NQNotificationCenter> makeCenter() {
    return std::make_shared<NQNotificationCenter>();
}

} // namespace

TEST(NQNotificationCenter, DefaultCenterIsOneObject) {
    EXPECT_EQ(NQNotificationCenter::defaultCenter(), NQNotificationCenter::defaultCenter());
    // Declared before the token, so the token is destroyed first and the callback cannot run with
    // a dangling reference. That matters here because the default centre lives on after the test;
    // the notification name is also one that belongs to this test.
    int calls = 0;
    auto token = NQNotificationCenter::defaultCenter()->addObserver("NQTestDefaultCenterNotification", nullptr,
                                                                    [&calls](const NQNotification&) { ++calls; });
    NQNotificationCenter::defaultCenter()->postNotification("NQTestDefaultCenterNotification");
    EXPECT_EQ(calls, 1);
}

TEST(NQNotificationCenter, DeliversByNameAndSender) {
    auto center = makeCenter();
    auto sender = std::make_shared<NQObject>();
    auto otherSender = std::make_shared<NQObject>();
    std::vector<std::string> received;
    // A null sender at registration means posts from any sender, including posts that name none.
    auto anySender = center->addObserver("Changed", nullptr,
                                         [&received](const NQNotification&) { received.push_back("any"); });
    auto oneSender = center->addObserver("Changed", sender,
                                         [&received](const NQNotification&) { received.push_back("one"); });

    struct Case {
        const char* name;
        std::shared_ptr<NQObject> sender;
        std::vector<std::string> expected;
    };
    // Expected names appear in the order of registration. A post without a sender does not reach
    // the observer bound to one, and "changed" shows that names are case-sensitive.
    const std::vector<Case> cases = {
        {"Changed", sender, {"any", "one"}},
        {"Changed", otherSender, {"any"}},
        {"Changed", nullptr, {"any"}},
        {"Other", sender, {}},
        {"changed", sender, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        center->postNotification(c.name, c.sender);
        EXPECT_EQ(received, c.expected);
    }
}

TEST(NQNotificationCenter, CallbackGetsTheNotificationOnThePostingThread) {
    auto center = makeCenter();
    auto sender = std::make_shared<NQObject>();
    // Empty until the callback runs, so a callback that was never called cannot pass for one
    // called on the right thread.
    std::optional<std::thread::id> calledOn;
    std::shared_ptr<NQObject> receivedSender;
    NQValue receivedInfo;
    auto token = center->addObserver("Changed", nullptr, [&](const NQNotification& notification) {
        calledOn = std::this_thread::get_id();
        receivedSender = notification.object();
        receivedInfo = notification.userInfo();
        EXPECT_EQ(notification.name(), "Changed");
    });
    std::thread::id poster;
    // Posts from a second thread to tell the posting thread from the registering one. Joining it
    // before the checks makes its writes visible here without a lock.
    std::thread([&] {
        poster = std::this_thread::get_id();
        center->postNotification("Changed", sender, NQValue::dictionary({{"key", NQValue::string("value")}}));
    }).join();
    EXPECT_EQ(calledOn, poster);
    EXPECT_EQ(receivedSender, sender);
    EXPECT_EQ(receivedInfo["key"].stringView(), "value");
}

TEST(NQNotificationCenter, TokenRemovesTheObserverWhenDestroyedOrRemoved) {
    auto center = makeCenter();
    int calls = 0;
    {
        auto token = center->addObserver("Changed", nullptr, [&calls](const NQNotification&) { ++calls; });
        EXPECT_TRUE(token.isRegistered());
        center->postNotification("Changed");
    }
    center->postNotification("Changed");
    EXPECT_EQ(calls, 1);

    auto token = center->addObserver("Changed", nullptr, [&calls](const NQNotification&) { ++calls; });
    // Moving hands the registration over without ending or doubling it: the next post raises the
    // count from 1 to 2.
    NQNotificationObserverToken moved = std::move(token);
    EXPECT_FALSE(token.isRegistered()); // a moved-from token is empty
    center->postNotification("Changed");
    EXPECT_EQ(calls, 2);
    moved.remove();
    EXPECT_FALSE(moved.isRegistered());
    center->postNotification("Changed");
    EXPECT_EQ(calls, 2);

    // Assigning over a token removes what it held.
    NQNotificationObserverToken reassigned =
        center->addObserver("Changed", nullptr, [&calls](const NQNotification&) { calls += 10; });
    // The replaced observer would add 10. If it were still registered, the post would take the
    // count from 2 to 13; the expected 3 shows that only the new one ran.
    reassigned = center->addObserver("Changed", nullptr, [&calls](const NQNotification&) { ++calls; });
    center->postNotification("Changed");
    EXPECT_EQ(calls, 3);
}

TEST(NQNotificationCenter, TokenOutlivingTheCenterIsHarmless) {
    NQNotificationObserverToken token;
    {
        auto center = makeCenter();
        token = center->addObserver("Changed", nullptr, [](const NQNotification&) {});
    }
    // The scope holding the centre has ended by now. Removing must still be possible and must
    // leave the token empty.
    token.remove();
    EXPECT_FALSE(token.isRegistered());
}

TEST(NQNotificationCenter, ObserversMayRemoveThemselvesOrOthersDuringAPost) {
    auto center = makeCenter();
    std::vector<std::string> received;
    // The tokens exist before the callbacks are registered so that the lambdas can capture them by
    // reference and change them during a post.
    NQNotificationObserverToken first;
    NQNotificationObserverToken second;
    NQNotificationObserverToken third;
    NQNotificationObserverToken added;
    first = center->addObserver("Changed", nullptr, [&](const NQNotification&) {
        received.push_back("first");
        first.remove();  // itself
        second.remove(); // one that has not been called yet
        added = center->addObserver("Changed", nullptr,
                                    [&](const NQNotification&) { received.push_back("added"); });
    });
    second = center->addObserver("Changed", nullptr, [&](const NQNotification&) { received.push_back("second"); });
    third = center->addObserver("Changed", nullptr, [&](const NQNotification&) {
        received.push_back("third");
        // Ends the registration from inside its own callback, so the centre has to keep the
        // callable alive until it returns.
        third = NQNotificationObserverToken(); // its own token, destroyed while it runs
    });

    center->postNotification("Changed");
    // "second" is missing because it was removed before its turn, and "added" because an observer
    // registered during a post does not take part in that post. Afterwards only "added" is still
    // registered, which is what the next post shows.
    EXPECT_EQ(received, (std::vector<std::string>{"first", "third"}));
    received.clear();
    center->postNotification("Changed");
    EXPECT_EQ(received, (std::vector<std::string>{"added"}));
}

TEST(NQNotificationCenter, ObserverOfAGoneSenderReceivesNothing) {
    auto center = makeCenter();
    auto sender = std::make_shared<NQObject>();
    int calls = 0;
    auto token = center->addObserver("Changed", sender, [&calls](const NQNotification&) { ++calls; });
    sender.reset();
    // A new object may be given the address of the destroyed one, so the centre must not recognise
    // senders by address alone. The post without a sender must not match the vanished one either.
    center->postNotification("Changed", std::make_shared<NQObject>());
    center->postNotification("Changed");
    EXPECT_EQ(calls, 0);
    // A null callback is refused when it is registered, not when the first post arrives.
    EXPECT_THROW((void)center->addObserver("Changed", nullptr, nullptr), NQException);
}

TEST(NQNotificationCenter, PostsFromSeveralThreadsWhileObserversComeAndGo) {
    auto center = makeCenter();
    // Atomic because the same callback runs on four posting threads, possibly at the same time.
    std::atomic<int> steadyCalls{0};
    auto steady = center->addObserver("Changed", nullptr, [&steadyCalls](const NQNotification&) { ++steadyCalls; });
    constexpr int posters = 4;
    constexpr int postsEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < posters; ++t) {
        threads.emplace_back([&center] {
            for (int i = 0; i < postsEach; ++i) {
                center->postNotification("Changed");
            }
        });
    }
    threads.emplace_back([&center] {
        for (int i = 0; i < postsEach; ++i) {
            // Lives for one iteration, so each round registers an observer and removes it again
            // while the other threads are posting.
            auto transient = center->addObserver("Changed", nullptr, [](const NQNotification&) {});
        }
    });
    for (auto& thread : threads) {
        thread.join();
    }
    // Four threads with 500 posts each make 2000 calls: the steady observer must neither miss a
    // post nor get one twice, however the list changes meanwhile.
    EXPECT_EQ(steadyCalls, posters * postsEach);
}
