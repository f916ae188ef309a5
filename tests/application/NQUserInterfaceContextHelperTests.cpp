/*
 * Checks how a sender becomes items of a user interface context, how blocks walk those items and
 * how an element is picked from them by interface. Senders enter through addSender, which consults
 * the host's hooks and may create the context; executeBlock and findUIElementFromContext then read
 * the items in the order they were added. The hooks are shared state, so the fixture restores them
 * after each test. Whether an item is valid depends on its view lying in a window, which tests
 * control through TestView.
 */
#include "NQObjectsModel/application/NQUserInterfaceContextHelper.h"

#include "NQObjectsModel/application/NQBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQUserInterfaceContext.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContextImp.h"
#include "application/NQTestUserInterface.h"
#include "support/NQScopedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace nquitest;
using Helper = NQUserInterfaceContextHelper;
using Interface = NQUserInterfaceContextInterface;

// Installs one host hook (the others absent).
template <typename Hook>
void setHook(Hook NQUserInterfaceContextHelperHooks::*slot, std::type_identity_t<Hook> hook) {
    // Starting from an empty set means that every call also removes a hook installed earlier. The
    // type_identity_t parameter keeps the lambda out of template deduction: Hook is deduced from
    // the member pointer, and the lambda converts to it.
    NQUserInterfaceContextHelperHooks hooks;
    hooks.*slot = std::move(hook);
    Helper::setHooks(std::move(hooks));
}

// The hooks a test installs go when it ends; those before come back.
class NQUserInterfaceContextHelperTest : public testing::Test {
protected:
    // Takes the getter and setter as template arguments and is a member, so the hooks are put back
    // even when an ASSERT leaves the test early.
    NQScopedSetting<Helper::hooks, Helper::setHooks> hooks;
};

TEST_F(NQUserInterfaceContextHelperTest, AViewSenderWithoutContextOrHooksGivesANewContextWithOneViewItem) {
    auto view = std::make_shared<TestView>();
    auto context = Helper::addSender(view, nullptr, nullptr);
    ASSERT_TRUE(context);
    ASSERT_EQ(context->userInterfaceContextItems().size(), 1U);
    auto* item = dynamic_cast<NQViewUserInterfaceContext*>(context->userInterfaceContextItems()[0].get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->userInterfaceContextView(), view);

    // The same view again: the context given is used and keeps one item.
    EXPECT_EQ(Helper::addSender(view, nullptr, context), context);
    // Still one and not two: adding a view that the context already holds does not make a second
    // item.
    EXPECT_EQ(context->userInterfaceContextItems().size(), 1U);
}

TEST_F(NQUserInterfaceContextHelperTest, NoSenderGivesBackTheContextAsGiven) {
    EXPECT_FALSE(Helper::addSender(nullptr, nullptr, nullptr));
    auto context = std::make_shared<NQUserInterfaceContext>();
    // A controller without a sender adds nothing, so the context stays empty.
    EXPECT_EQ(Helper::addSender(nullptr, std::make_shared<TestViewController>(), context), context);
    EXPECT_TRUE(context->userInterfaceContextItems().empty());
}

TEST_F(NQUserInterfaceContextHelperTest, ABarItemSenderIsAddedWithItsControllerAfterTheHostsHook) {
    auto barItem = std::make_shared<NamedBarButtonItem>("Save");
    auto controller = std::make_shared<TestViewController>();
    auto replacement = std::make_shared<NQUserInterfaceContext>();
    std::shared_ptr<NQBarItem> seen;
    // The hook receives the context by reference and can swap it. It runs first and sees no
    // context; the item for the bar button must then land in the replacement it supplied, not in a
    // new context.
    setHook(&NQUserInterfaceContextHelperHooks::addControlBasePropertiesFromBarItem,
            [&](const std::shared_ptr<NQBarItem>& item, std::shared_ptr<NQUserInterfaceContext>& context) {
                seen = item;
                EXPECT_FALSE(context);
                context = replacement;
            });
    auto context = Helper::addSender(barItem, controller, nullptr);
    EXPECT_EQ(seen, barItem);
    ASSERT_EQ(context, replacement);
    ASSERT_EQ(context->userInterfaceContextItems().size(), 1U);
    auto* item = dynamic_cast<NQBarItemUserInterfaceContext*>(context->userInterfaceContextItems()[0].get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->userInterfaceContextBarItem(), barItem);
}

TEST_F(NQUserInterfaceContextHelperTest, AViewHookThatTakesCareOfTheViewLeavesTheContextAsItMadeIt) {
    auto view = std::make_shared<TestView>();
    bool handles = true;
    // The lambda reads handles by reference, so changing the variable below changes the hook's
    // answer without installing it again.
    setHook(
        &NQUserInterfaceContextHelperHooks::addLayoutControlFromView,
        [&](const std::shared_ptr<NQView>&, std::shared_ptr<NQUserInterfaceContext>&) { return handles; });
    // True from the hook means the view is dealt with, so the helper adds no item. The hook made
    // no context, and the result therefore stays null.
    EXPECT_FALSE(Helper::addSender(view, nullptr, nullptr));
    handles = false;
    auto context = Helper::addSender(view, nullptr, nullptr);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->userInterfaceContextItems().size(), 1U);
}

TEST_F(NQUserInterfaceContextHelperTest, AnyOtherSenderGoesOnlyToTheHostsHook) {
    // A plain NQObject is neither a view nor a bar item, so the helper has no item of its own to
    // make for it.
    auto sender = std::make_shared<NQObject>();
    EXPECT_FALSE(Helper::addSender(sender, nullptr, nullptr));

    auto made = std::make_shared<NQUserInterfaceContext>();
    setHook(&NQUserInterfaceContextHelperHooks::addLayoutControlFromUknownObject,
            [&](const std::shared_ptr<NQObject>& object, std::shared_ptr<NQUserInterfaceContext>& context) {
                EXPECT_EQ(object, sender);
                context = made;
            });
    EXPECT_EQ(Helper::addSender(sender, nullptr, nullptr), made);
    // The helper returns the hook's context but adds no item for the sender itself.
    EXPECT_TRUE(made->userInterfaceContextItems().empty());
}

// Makes one item for each view in the order given, which the tests on visiting order depend on.
std::shared_ptr<NQUserInterfaceContext> contextWith(const std::vector<std::shared_ptr<NQView>>& views) {
    auto context = std::make_shared<NQUserInterfaceContext>();
    for (const auto& view : views) {
        context->addUserInterfaceContextWithView(view);
    }
    return context;
}

TEST_F(NQUserInterfaceContextHelperTest, TheStopFlagEndsTheItemsAndEveryLaterBlock) {
    auto context = contextWith({std::make_shared<TestView>(), std::make_shared<TestView>()});
    int firstRuns = 0;
    int secondRuns = 0;
    // There are two items and two blocks. The first block stops on the first item, so it runs once
    // instead of twice and the second block does not start.
    Helper::executeBlocks({[&](const auto&, bool& stop) {
                               ++firstRuns;
                               stop = true;
                           },
                           [&](const auto&, bool&) { ++secondRuns; }},
                          context);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);

    std::vector<int> order;
    Helper::executeBlocks(
        {[&](const auto&, bool&) { order.push_back(1); }, [&](const auto&, bool&) { order.push_back(2); }},
        context);
    // Each block finishes all items before the next block begins; going item by item would give 1,
    // 2, 1, 2.
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(NQUserInterfaceContextHelperTest, BlocksSkipTheItemsThePredicateRejects) {
    auto onScreen = std::make_shared<TestView>(true);
    auto offScreen = std::make_shared<TestView>(false);
    // The valid view sits between two invalid ones, which shows that a rejected item is skipped
    // and does not end the walk.
    auto context = contextWith({offScreen, onScreen, std::make_shared<TestView>(false)});
    std::vector<std::shared_ptr<NQView>> visited;
    auto record = [&](const Helper::Item& item, bool&) {
        // The cast to a reference throws if an item is not a view item; that cannot happen here
        // because contextWith adds only views.
        visited.push_back(dynamic_cast<NQViewUserInterfaceContext&>(*item).userInterfaceContextView());
    };
    Helper::executeBlockInContextItemsFilteringUsingIsValidContextPredicate(record, context);
    EXPECT_EQ(visited, (std::vector<std::shared_ptr<NQView>>{onScreen}));

    visited.clear();
    // Without a predicate there is no validity check, so the two views outside a window are
    // visited as well.
    Helper::executeBlock(record, context);
    EXPECT_EQ(visited.size(), 3U);

    visited.clear();
    // A predicate passed in stands alone and is not combined with the validity check: the view it
    // selects is outside a window and is still visited.
    Helper::executeBlock(record, context, [&](const Helper::Item& item) {
        return dynamic_cast<NQViewUserInterfaceContext&>(*item).userInterfaceContextView() == offScreen;
    });
    EXPECT_EQ(visited, (std::vector<std::shared_ptr<NQView>>{offScreen}));
    // A null context has no items to walk, and the call must simply return.
    Helper::executeBlock(record, nullptr);
}

// The shared context holds two items in a fixed order, the view first and the bar item second. The
// tests depend on that order when several items answer the same interface.
class NQFindUIElementTest : public NQUserInterfaceContextHelperTest {
protected:
    std::shared_ptr<TestView> viewA = std::make_shared<TestView>();
    std::shared_ptr<NQBarItem> barItemB = std::make_shared<NQBarItem>();
    std::shared_ptr<NQUserInterfaceContext> context = std::make_shared<NQUserInterfaceContext>();

    void SetUp() override {
        context->addUserInterfaceContextWithView(viewA);
        // Added without a controller, so this item does not answer View or Controller; the
        // searches for those interfaces below count on it.
        context->addUserInterfaceContextWithBarItem(barItemB, nullptr);
    }
};

TEST_F(NQFindUIElementTest, TheMostPreferredInterfaceAnsweredByAValidItemWins) {
    // The order of the interface list decides before the order of the items: the bar item wins
    // although the view was added first.
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::BarItem, Interface::View}), barItemB);
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::View, Interface::BarItem}), viewA);
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::View}), viewA);
    EXPECT_FALSE(Helper::findUIElementFromContext(context, {}));
    EXPECT_FALSE(Helper::findUIElementFromContext(context, {Interface::Controller}));
    EXPECT_FALSE(Helper::findUIElementFromContext(nullptr, {Interface::View}));
    // Of several items answering the same interface, the earliest valid one.
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::Item}), viewA);
    // Leaving the window makes the view's item invalid. View then finds nothing, as the bar item
    // does not answer it, and the search moves on to Item, where the bar item is the earliest
    // valid match.
    viewA->inWindow = false;
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::View, Interface::Item}), barItemB);
}

TEST_F(NQFindUIElementTest, TheHostAnswersForItemsWithoutBarItem) {
    auto layoutControl = std::make_shared<TestView>();
    // Records each item the hook is asked about, so the test can check when it is consulted and
    // not just what it returns.
    std::vector<Helper::Item> asked;
    setHook(&NQUserInterfaceContextHelperHooks::findUIElementFromLayoutControlContext,
            [&](const Helper::Item& item) -> std::shared_ptr<NQObject> {
                asked.push_back(item);
                return layoutControl;
            });
    // A search that ends at the bar item takes the element directly and must not consult the host.
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::BarItem}), barItemB);
    EXPECT_TRUE(asked.empty());
    // The host's element takes the place of the view that the item itself would give.
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::View}), layoutControl);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0], context->userInterfaceContextItems()[0]);

    setHook(&NQUserInterfaceContextHelperHooks::findUIElementFromLayoutControlContext,
            [](const Helper::Item&) { return nullptr; });
    // A null answer from the hook means that the host has nothing to offer, and the item's own
    // view is used.
    EXPECT_EQ(Helper::findUIElementFromContext(context, {Interface::View}), viewA);
}

// A plain TEST without the fixture, since it neither installs hooks nor searches a context.
TEST(NQUserInterfaceContextInterfaces, EachItemClassAnswersItsInterfaces) {
    auto controller = std::make_shared<TestViewController>();
    auto view = std::make_shared<TestView>();
    auto recognizer = std::make_shared<TestGestureRecognizer>(view);
    auto barItem = std::make_shared<NamedBarButtonItem>("Save");
    using I = Interface;
    struct Row {
        std::shared_ptr<NQUserInterfaceContextItem> item;
        std::vector<I> answered;
    };
    // The two bar item rows differ only in the controller. With one, the item also answers View,
    // Controller and ViewController; without one, it drops those three and keeps Item, BarItem and
    // Control.
    const Row rows[] = {
        {NQUserInterfaceContextFactory::userInterfaceContextWithView(view), {I::Item, I::View}},
        {NQUserInterfaceContextFactory::userInterfaceContextWithGestureRecognizer(recognizer),
         {I::Item, I::View, I::GestureRecognizer}},
        {NQUserInterfaceContextFactory::userInterfaceContextWithViewController(controller),
         {I::Item, I::View, I::Controller, I::ViewController}},
        {NQUserInterfaceContextFactory::userInterfaceContextWithBarItem(barItem, controller),
         {I::Item, I::View, I::Controller, I::ViewController, I::BarItem, I::Control}},
        {NQUserInterfaceContextFactory::userInterfaceContextWithBarItem(barItem, nullptr),
         {I::Item, I::BarItem, I::Control}},
    };
    // A newly added interface must be listed here by hand, or the loops below will not check it.
    const std::vector<I> all = {I::Item,       I::View,          I::BarItem, I::Control, I::GestureRecognizer,
                                I::Controller, I::ViewController};
    // Tries all 7 interfaces on all 5 items, so an interface answered by mistake fails just like
    // one that is missing.
    for (const Row& row : rows) {
        for (I kind : all) {
            bool expected = std::find(row.answered.begin(), row.answered.end(), kind) != row.answered.end();
            // The class name and the number of the interface go into the message, because the loop
            // would otherwise not show which of the 35 pairs failed.
            EXPECT_EQ(Helper::itemAnswersInterface(*row.item, kind), expected)
                << dynamic_cast<NQObject&>(*row.item).className() << " kind " << static_cast<int>(kind);
        }
    }
}

} // namespace
