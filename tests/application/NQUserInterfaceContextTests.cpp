/*
 * Checks how a user interface context collects items for views, controllers, bar items and gesture
 * recognizers, and how the factory wraps such an element in an item. The first tests add elements
 * in several orders and count the items left; the factory tests look at the class chosen and at
 * null input. The remaining ones change the window, parent, presenter or bars around an element
 * and ask its item again whether it is valid. An item does not keep its element alive, so a test
 * holds the element itself for as long as the item should be valid.
 */
#include "NQObjectsModel/application/NQUserInterfaceContext.h"

#include "NQObjectsModel/application/NQBarItemControlUserInterfaceContext.h"
#include "NQObjectsModel/application/NQBarItemUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"
#include "NQObjectsModel/application/NQViewControllerBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerNQBarButtonItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContextImp.h"
#include "application/NQTestUserInterface.h"

#include <gtest/gtest.h>

namespace {

using namespace nquitest;
using Factory = NQUserInterfaceContextFactory;

// A plain add first looks for an item that already answers the view, while an editing add appends
// without looking. The ASSERT lines end the test on a wrong size, before an index could run past
// the items.
TEST(NQUserInterfaceContext, AddingTheSameViewTwiceKeepsOneItemButAnEditingAddAppendsAnother) {
    auto view = std::make_shared<TestView>();
    NQUserInterfaceContext context;
    context.addUserInterfaceContextWithView(view);
    context.addUserInterfaceContextWithView(view);
    ASSERT_EQ(context.userInterfaceContextItems().size(), 1U);

    // The factory builds a second item for the view already present, so the count goes from 1 to 2
    // and the two pointers differ.
    context.addEdittingUserInterfaceContext(Factory::userInterfaceContextWithView(view));
    ASSERT_EQ(context.userInterfaceContextItems().size(), 2U);
    EXPECT_NE(context.userInterfaceContextItems()[0], context.userInterfaceContextItems()[1]);

    // Null is ignored on both paths, so no empty item gets into the list and the count stays at 2.
    context.addUserInterfaceContext(nullptr);
    context.addEdittingUserInterfaceContext(nullptr);
    EXPECT_EQ(context.userInterfaceContextItems().size(), 2U);
}

TEST(NQUserInterfaceContext, AControllerItemAnswersForItsControllersView) {
    auto controller = std::make_shared<TestViewController>();
    NQUserInterfaceContext context;
    context.addUserInterfaceContextWithController(controller);
    // The controller goes in first, so its item is there to answer for ownView and this add finds
    // nothing new. The repeated controller below is recognised in the same way: three adds leave
    // one item.
    context.addUserInterfaceContextWithView(controller->ownView);
    context.addUserInterfaceContextWithController(controller);
    ASSERT_EQ(context.userInterfaceContextItems().size(), 1U);
    // The cast tells which add produced the surviving item: it must be the controller's, not one
    // made for the bare view.
    EXPECT_TRUE(std::dynamic_pointer_cast<NQViewControllerUserInterfaceContextImp>(
        context.userInterfaceContextItems()[0]));

    // Another view and another controller are new elements.
    context.addUserInterfaceContextWithView(std::make_shared<TestView>());
    // Both new elements are temporaries that may be gone once their statement ends. Their items
    // still count, which gives 1 + 2 = 3.
    context.addUserInterfaceContextWithController(std::make_shared<TestViewController>());
    EXPECT_EQ(context.userInterfaceContextItems().size(), 3U);
}

TEST(NQUserInterfaceContext, ABarItemAlreadyPresentUnderAnotherControllerAddsNothing) {
    auto barItem = std::make_shared<NQBarButtonItem>();
    NQUserInterfaceContext context;
    // The bar item alone decides whether an entry is a duplicate. The three adds pass two
    // different controllers and then none, and the first entry stands.
    context.addUserInterfaceContextWithBarItem(barItem, std::make_shared<TestViewController>());
    context.addUserInterfaceContextWithBarItem(barItem, std::make_shared<TestViewController>());
    context.addUserInterfaceContextWithBarItem(barItem, nullptr);
    EXPECT_EQ(context.userInterfaceContextItems().size(), 1U);
}

TEST(NQUserInterfaceContext, ARecognizerIsAddedOnceAndItsItemAnswersTheRecognizersView) {
    auto view = std::make_shared<TestView>();
    auto recognizer = std::make_shared<TestGestureRecognizer>(view);
    NQUserInterfaceContext context;
    context.addUserInterfaceContextWithGestureRecognizer(recognizer);
    context.addUserInterfaceContextWithGestureRecognizer(recognizer);
    context.addUserInterfaceContextWithView(view); // the recognizer's item already answers it
    ASSERT_EQ(context.userInterfaceContextItems().size(), 1U);
    // Items are held through their common interface, so the recognizer can be asked for only after
    // a cast to the concrete class. The ASSERT below keeps a failed cast from being dereferenced.
    auto item = std::dynamic_pointer_cast<NQGestureRecognizerUserInterfaceContextImp>(
        context.userInterfaceContextItems()[0]);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->userInterfaceGestureRecognizer(), recognizer);
    EXPECT_EQ(item->userInterfaceContextView(), view);
}

TEST(NQUserInterfaceContext, TheMakerRunsOnlyWhenNoItemSatisfiesThePredicate) {
    NQUserInterfaceContext context;
    // Captured by reference, so it counts the real runs of the maker and not just the items that
    // end up in the context.
    int made = 0;
    auto maker = [&made]() -> NQUserInterfaceContext::Item {
        ++made;
        return Factory::userInterfaceContextWithView(std::make_shared<TestView>());
    };
    // The context is still empty here, so the maker has to run and made becomes 1.
    context.addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(maker,
                                                                      [](const auto&) { return false; });
    // Now there is one item and the predicate accepts it, so the maker must not run: made stays 1.
    context.addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(maker,
                                                                      [](const auto&) { return true; });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(context.userInterfaceContextItems().size(), 1U);
    // Here the predicate lets the maker run, but the maker gives null. The result is dropped and
    // the count stays at 1.
    context.addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock([] { return nullptr; },
                                                                      [](const auto&) { return false; });
    EXPECT_EQ(context.userInterfaceContextItems().size(), 1U);
}

// One row of the factory table: the two flags choose the input, and itemClass is the class name
// expected for it.
struct BarItemFactoryCase {
    // Serves as the suffix of the test's name, so gtest needs it to be unique in the table and
    // free of spaces and punctuation.
    const char* name;
    bool namedControl;
    bool withController;
    // A view is enough because the rows below use string literals, which live as long as the
    // program.
    std::string_view itemClass;
};

class NQUserInterfaceContextFactoryBarItem : public testing::TestWithParam<BarItemFactoryCase> {};

TEST_P(NQUserInterfaceContextFactoryBarItem, PicksTheItemClassByControlNameAndController) {
    // The conversion gives both branches of the conditional one type, shared_ptr to NQBarItem. The
    // factory therefore sees only the base type and must find out for itself whether the item has
    // a control name.
    std::shared_ptr<NQBarItem> barItem =
        GetParam().namedControl ? std::shared_ptr<NQBarItem>(std::make_shared<NamedBarButtonItem>("Save"))
                                : std::make_shared<NQBarButtonItem>();
    auto controller = std::make_shared<TestViewController>();
    auto item =
        Factory::userInterfaceContextWithBarItem(barItem, GetParam().withController ? controller : nullptr);
    ASSERT_TRUE(item);
    // This casts across from the item interface to NQObject and uses the result unchecked, so an
    // item class added to the table must derive from NQObject as well.
    EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(item)->className(), GetParam().itemClass);
    EXPECT_EQ(item->userInterfaceContextBarItem(), barItem);

    // The comparison works in both directions: a plain bar item must not offer the control
    // interface, just as a named one must. The controller interface is checked in the same way
    // below.
    auto* control = dynamic_cast<NQControlUserInterfaceContext*>(item.get());
    EXPECT_EQ(control != nullptr, GetParam().namedControl);
    if (control) {
        EXPECT_EQ(control->userInterfaceContextControlName(), "Save");
    }
    auto* controllerItem = dynamic_cast<NQControllerUserInterfaceContext*>(item.get());
    EXPECT_EQ(controllerItem != nullptr, GetParam().withController);
    if (controllerItem) {
        EXPECT_EQ(controllerItem->userInterfaceContextController(), controller);
    }
}

// Covers the four combinations of the two flags. The last argument names each test after its row
// instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Table, NQUserInterfaceContextFactoryBarItem,
    testing::Values(BarItemFactoryCase{"NamedWithController", true, true,
                                       "NQViewControllerNQBarButtonItemUserInterfaceContext"},
                    BarItemFactoryCase{"NamedAlone", true, false, "NQBarItemControlUserInterfaceContext"},
                    BarItemFactoryCase{"PlainWithController", false, true,
                                       "NQViewControllerBarItemUserInterfaceContext"},
                    BarItemFactoryCase{"PlainAlone", false, false, "NQBarItemUserInterfaceContextImp"}),
    [](const testing::TestParamInfo<BarItemFactoryCase>& info) { return std::string(info.param.name); });

TEST(NQUserInterfaceContextFactory, NoElementGivesNoItem) {
    EXPECT_FALSE(Factory::userInterfaceContextWithView(nullptr));
    EXPECT_FALSE(Factory::userInterfaceContextWithGestureRecognizer(nullptr));
    EXPECT_FALSE(Factory::userInterfaceContextWithViewController(nullptr));
    EXPECT_FALSE(Factory::userInterfaceContextWithController(nullptr));
    // A controller cannot stand in for the missing bar item: without the element itself there is
    // no item.
    EXPECT_FALSE(Factory::userInterfaceContextWithBarItem(nullptr, std::make_shared<TestViewController>()));
}

TEST(NQUserInterfaceContextItems, HoldTheirElementsWeakly) {
    auto view = std::make_shared<TestView>();
    auto barItem = std::make_shared<NamedBarButtonItem>("Save");
    auto viewItem = Factory::userInterfaceContextWithView(view);
    auto barItemItem = Factory::userInterfaceContextWithBarItem(barItem, nullptr);
    EXPECT_TRUE(viewItem->isUserInterfaceContextValid());
    EXPECT_TRUE(barItemItem->isUserInterfaceContextValid());
    // A weak pointer can observe the view after the reset without keeping it alive. If the item
    // held a strong reference, expired() would be false below.
    std::weak_ptr<NQView> viewAlive = view;
    view.reset();
    barItem.reset();
    EXPECT_TRUE(viewAlive.expired());
    EXPECT_FALSE(viewItem->userInterfaceContextView());
    EXPECT_FALSE(viewItem->isUserInterfaceContextValid());
    EXPECT_FALSE(barItemItem->isUserInterfaceContextValid());
    // The cast is to a reference, so an item without the control interface throws instead of
    // giving null. The name is read from the bar item, so it is gone together with it.
    EXPECT_FALSE(
        dynamic_cast<NQControlUserInterfaceContext&>(*barItemItem).userInterfaceContextControlName());
}

TEST(NQUserInterfaceContextItems, AViewOutOfItsWindowIsInvalidAndStaysInTheContext) {
    auto view = std::make_shared<TestView>();
    NQUserInterfaceContext context;
    context.addUserInterfaceContextWithView(view);
    // Validity is worked out from the view's present state when asked. The context does not drop
    // the item: whoever reads the items has to ask each one.
    view->inWindow = false;
    ASSERT_EQ(context.userInterfaceContextItems().size(), 1U);
    EXPECT_FALSE(context.userInterfaceContextItems()[0]->isUserInterfaceContextValid());
}

TEST(NQUserInterfaceContextItems, ARecognizerIsValidWhileItsViewIsInAWindow) {
    auto view = std::make_shared<TestView>();
    auto recognizer = std::make_shared<TestGestureRecognizer>(view);
    auto item = Factory::userInterfaceContextWithGestureRecognizer(recognizer);
    EXPECT_TRUE(item->isUserInterfaceContextValid());
    view->inWindow = false;
    EXPECT_FALSE(item->isUserInterfaceContextValid());
    // The view goes back into its window before it is detached, so the last check can fail only
    // because the recognizer has no view.
    view->inWindow = true;
    recognizer->attachedView = nullptr;
    EXPECT_FALSE(item->isUserInterfaceContextValid());
}

TEST(NQUserInterfaceContextItems, AControllerIsValidThroughTheKeyWindowRootItsParentOrItsPresenter) {
    auto root = std::make_shared<TestViewController>(false); // the root counts even with its view not loaded
    // A named local lasts until the end of the test, so the key window is still in place for the
    // checks below.
    ScopedKeyWindow keyWindow(root);
    EXPECT_TRUE(Factory::userInterfaceContextWithController(root)->isUserInterfaceContextValid());

    // Presented modally over the root, its view not loaded: reached through its presenter.
    auto presented = std::make_shared<TestViewController>(false);
    presented->presenting = root;
    EXPECT_TRUE(Factory::userInterfaceContextWithController(presented)->isUserInterfaceContextValid());

    // A child of an on-screen container.
    auto container = std::make_shared<TestViewController>(true);
    auto child = std::make_shared<TestViewController>(false);
    child->parent = container;
    EXPECT_TRUE(Factory::userInterfaceContextWithController(child)->isUserInterfaceContextValid());

    // Loaded but out of any window, and linked to nothing on screen.
    auto detached = std::make_shared<TestViewController>(false);
    detached->viewLoaded = true;
    EXPECT_FALSE(Factory::userInterfaceContextWithController(detached)->isUserInterfaceContextValid());
    // The search follows more than one link: detached leads to child, whose own view is not
    // loaded, and child leads to container, which is on screen.
    detached->parent = child;
    EXPECT_TRUE(Factory::userInterfaceContextWithController(detached)->isUserInterfaceContextValid());
}

TEST(NQUserInterfaceContextItems, AControllerWithoutKeyWindowNeedsItsViewOnScreenAndALoopOfLinksEnds) {
    auto first = std::make_shared<TestViewController>(false);
    auto second = std::make_shared<TestViewController>(false);
    // The links form a ring: first leads to second and second back to first. Neither view is on
    // screen and no key window is set here, so the search has to notice the ring and answer false
    // instead of running on.
    first->parent = second;
    second->presenting = first;
    EXPECT_FALSE(Factory::userInterfaceContextWithController(first)->isUserInterfaceContextValid());

    auto item = Factory::userInterfaceContextWithController(std::make_shared<TestViewController>(true));
    EXPECT_FALSE(item->isUserInterfaceContextValid()); // its controller is gone already
}

class NQViewControllerBarItemValidity : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so bars changed by one test do not reach the next.
    // Made without arguments, the controller starts with its view in a window.
    std::shared_ptr<TestViewController> controller = std::make_shared<TestViewController>();
};

TEST_F(NQViewControllerBarItemValidity, ANamedButtonStaysValidWhileAButtonOfTheSameNameIsShown) {
    auto save = std::make_shared<NamedBarButtonItem>("Save");
    auto item = Factory::userInterfaceContextWithBarItem(save, controller);
    EXPECT_FALSE(item->isUserInterfaceContextValid()); // in no bar
    controller->navigation->right = {save};
    EXPECT_TRUE(item->isUserInterfaceContextValid());

    // The host rebuilt the bar: the original button left it, a new Save is in it.
    controller->navigation->right = {std::make_shared<NamedBarButtonItem>("Cancel"),
                                     std::make_shared<NamedBarButtonItem>("Save")};
    EXPECT_TRUE(item->isUserInterfaceContextValid());
    controller->navigation->right = {std::make_shared<NamedBarButtonItem>("save")}; // names compare exactly
    EXPECT_FALSE(item->isUserInterfaceContextValid());
    // The right side still holds only "save", so the match has to come from the left: both sides
    // of the navigation bar are searched.
    controller->navigation->left = {std::make_shared<NamedBarButtonItem>("Save")};
    EXPECT_TRUE(item->isUserInterfaceContextValid());

    // This was the last reference to the original button, which supplies the name to look for. The
    // item becomes invalid although the left side still shows a "Save".
    save.reset();
    EXPECT_FALSE(item->isUserInterfaceContextValid());
}

TEST_F(NQViewControllerBarItemValidity, APlainButtonMustBeTheVeryItemInTheToolbarOrTheNavigationBar) {
    auto button = std::make_shared<NQBarButtonItem>();
    auto item = Factory::userInterfaceContextWithBarItem(button, controller);
    // A different button without a name is no match, since there is nothing but identity to
    // compare.
    controller->navigation->right = {std::make_shared<NQBarButtonItem>()};
    EXPECT_FALSE(item->isUserInterfaceContextValid());
    controller->toolbar = {button};
    EXPECT_TRUE(item->isUserInterfaceContextValid());
    controller->toolbar.clear();
    // With the toolbar empty and no navigation item at all, the search must cope with the null and
    // find nothing.
    controller->navigation = nullptr;
    EXPECT_FALSE(item->isUserInterfaceContextValid());
}

TEST_F(NQViewControllerBarItemValidity, ABarItemThatIsNoButtonIsValidWhileItsControllerIsOnScreen) {
    auto tab = std::make_shared<NamedTabBarItem>("Home");
    auto item = Factory::userInterfaceContextWithBarItem(tab, controller);
    // The tab was never put in a bar, yet it is valid: for a bar item that is no button, only the
    // controller's view is considered.
    EXPECT_TRUE(item->isUserInterfaceContextValid());
    controller->ownView->inWindow = false;
    EXPECT_FALSE(item->isUserInterfaceContextValid());
}

} // namespace
