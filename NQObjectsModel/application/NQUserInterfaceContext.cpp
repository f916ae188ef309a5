/*
 * Builds the list of items behind a context. The element-specific adders pair a factory call with
 * a predicate that looks for the same element, and pass both to one routine that searches first
 * and makes an item only when nothing matched. Every addition ends in the same append, which drops
 * null items.
 */
#include "NQObjectsModel/application/NQUserInterfaceContext.h"

#include "NQObjectsModel/application/NQBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQControllerUserInterfaceContext.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContext.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContextImp.h"

#include <algorithm>
#include <utility>

namespace {

// A predicate that holds for an item answering Interface whose element (read
// by `readElement`) is the very object given.
template <typename Interface, typename Element, typename Read>
NQUserInterfaceContext::ItemPredicate refersTo(const std::shared_ptr<Element>& element, Read readElement) {
    // Compares addresses, not contents. The predicate holds a strong reference, so the element
    // cannot go away during the search. A null element matches an item whose element is gone, but
    // nothing is added either way, because the factory gives none for none.
    return [element, readElement](const NQUserInterfaceContext::Item& item) {
        const auto* typed = dynamic_cast<const Interface*>(item.get());
        return typed && (typed->*readElement)().get() == element.get();
    };
}

} // namespace

void NQUserInterfaceContext::addUserInterfaceContext(Item item) {
    // Keeps the list free of null items. NQUserInterfaceContextHelper relies on this: it
    // dereferences items without testing them.
    if (item) {
        _items.push_back(std::move(item));
    }
}

void NQUserInterfaceContext::addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(
    const ItemMaker& maker, const ItemPredicate& predicate) {
    if (std::ranges::any_of(_items, predicate)) {
        return;
    }
    addUserInterfaceContext(maker());
}

void NQUserInterfaceContext::addUserInterfaceContextWithView(const std::shared_ptr<NQView>& view) {
    // Order matters here: once a controller has been added, its view is found through the
    // controller's item and gets no item of its own.
    addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(
        [&view] { return NQUserInterfaceContextFactory::userInterfaceContextWithView(view); },
        refersTo<NQViewUserInterfaceContext>(view, &NQViewUserInterfaceContext::userInterfaceContextView));
}

void NQUserInterfaceContext::addUserInterfaceContextWithBarItem(
    const std::shared_ptr<NQBarItem>& barItem, const std::shared_ptr<NQViewController>& viewController) {
    // The view controller takes no part in the comparison. Adding the same bar item with
    // controller A and then with controller B leaves one item, still tied to A.
    addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(
        [&] {
            // The maker captures by reference, which holds because it runs, if at all, before this
            // call returns.
            return NQUserInterfaceContextFactory::userInterfaceContextWithBarItem(barItem, viewController);
        },
        refersTo<NQBarItemUserInterfaceContext>(barItem,
                                                &NQBarItemUserInterfaceContext::userInterfaceContextBarItem));
}

void NQUserInterfaceContext::addUserInterfaceContextWithGestureRecognizer(
    const std::shared_ptr<NQGestureRecognizer>& gestureRecognizer) {
    addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(
        [&] {
            return NQUserInterfaceContextFactory::userInterfaceContextWithGestureRecognizer(
                gestureRecognizer);
        },
        refersTo<NQGestureRecognizerUserInterfaceContext>(
            gestureRecognizer, &NQGestureRecognizerUserInterfaceContext::userInterfaceGestureRecognizer));
}

void NQUserInterfaceContext::addUserInterfaceContextWithController(
    const std::shared_ptr<NQViewController>& controller) {
    addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(
        [&] { return NQUserInterfaceContextFactory::userInterfaceContextWithController(controller); },
        refersTo<NQControllerUserInterfaceContext>(
            controller, &NQControllerUserInterfaceContext::userInterfaceContextController));
}

void NQUserInterfaceContext::addEdittingUserInterfaceContext(Item item) {
    addUserInterfaceContext(std::move(item));
}
