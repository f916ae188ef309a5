#pragma once

#include "NQFoundation/core/NQObject.h"

#include <functional>
#include <memory>
#include <vector>

class NQBarItem;
class NQGestureRecognizer;
class NQUserInterfaceContextItem;
class NQView;
class NQViewController;

// The user-interface elements that started an action, in the order they were
// added: an ordered list of items, each referring weakly to one view, bar
// item, gesture recognizer or view controller. The list only grows; items
// whose elements went away or left the screen stay, and callers filter them
// by validity. Used on the main thread; no lock.
class NQUserInterfaceContext : public NQObject {
public:
    NQ_OBJECT_CLASS(NQUserInterfaceContext)

    using Item = std::shared_ptr<NQUserInterfaceContextItem>;
    using ItemMaker = std::function<Item()>;
    using ItemPredicate = std::function<bool(const Item&)>;

    // An empty context.
    NQUserInterfaceContext() = default;

    // Appends the item; none is ignored.
    void addUserInterfaceContext(Item item);
    // Appends what the maker gives (none is ignored) unless an item already
    // satisfies the predicate; then the maker is not called.
    void addUserInterfaceContextIfNotAreadyAddedWithPredicateBlock(const ItemMaker& maker,
                                                                   const ItemPredicate& predicate);

    // Each adds the factory's item for the element unless an item already
    // refers to the very same element in the same role: a view item with that
    // view (a controller item answers its controller's view), a bar item item
    // with that bar item (whatever its view controller), a recognizer item
    // with that recognizer, a controller item with that controller.
    void addUserInterfaceContextWithView(const std::shared_ptr<NQView>& view);
    void addUserInterfaceContextWithBarItem(const std::shared_ptr<NQBarItem>& barItem,
                                            const std::shared_ptr<NQViewController>& viewController);
    void addUserInterfaceContextWithGestureRecognizer(
        const std::shared_ptr<NQGestureRecognizer>& gestureRecognizer);
    void addUserInterfaceContextWithController(const std::shared_ptr<NQViewController>& controller);

    // Appends without looking for duplicates; none is ignored.
    void addEdittingUserInterfaceContext(Item item);

    const std::vector<Item>& userInterfaceContextItems() const { return _items; }

private:
    std::vector<Item> _items;
};
