#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class NQBarItem;
class NQObject;
class NQUserInterfaceContext;
class NQUserInterfaceContextItem;
class NQView;
class NQViewController;

// The kinds of user-interface context items, one per item interface, for
// callers that name the kinds they prefer.
enum class NQUserInterfaceContextInterface : uint8_t {
    Item,              // NQUserInterfaceContextItem: every item
    View,              // NQViewUserInterfaceContext
    BarItem,           // NQBarItemUserInterfaceContext
    Control,           // NQControlUserInterfaceContext
    GestureRecognizer, // NQGestureRecognizerUserInterfaceContext
    Controller,        // NQControllerUserInterfaceContext
    ViewController,    // NQViewControllerUserInterfaceContext
};

// What the host adds to the context operations: each hook is optional and
// looked up at every call. The library implements none of them.
struct NQUserInterfaceContextHelperHooks {
    // May add items to the context or replace it (it may be none).
    std::function<void(const std::shared_ptr<NQBarItem>& barItem,
                       std::shared_ptr<NQUserInterfaceContext>& context)>
        addControlBasePropertiesFromBarItem;
    // True when the hook took care of the view.
    std::function<bool(const std::shared_ptr<NQView>& view, std::shared_ptr<NQUserInterfaceContext>& context)>
        addLayoutControlFromView;
    std::function<void(const std::shared_ptr<NQObject>& sender,
                       std::shared_ptr<NQUserInterfaceContext>& context)>
        addLayoutControlFromUknownObject;
    // The element to present from for an item, or none.
    std::function<std::shared_ptr<NQObject>(const std::shared_ptr<NQUserInterfaceContextItem>& item)>
        findUIElementFromLayoutControlContext;
};

// Class-level operations on user-interface contexts: adding the sender of an
// action, running blocks over the items and finding the element to present
// from. Main thread only, like the elements.
class NQUserInterfaceContextHelper {
public:
    NQUserInterfaceContextHelper() = delete;

    using Item = std::shared_ptr<NQUserInterfaceContextItem>;
    // Called for an item; setting the flag stops the walk.
    using Block = std::function<void(const Item& item, bool& stop)>;
    using Predicate = std::function<bool(const Item& item)>;

    static void setHooks(NQUserInterfaceContextHelperHooks hooks);
    static NQUserInterfaceContextHelperHooks hooks();

    // Whether the item answers the interface of that kind.
    static bool itemAnswersInterface(const NQUserInterfaceContextItem& item,
                                     NQUserInterfaceContextInterface kind);

    // The context to use after adding the sender of an action (a bar item
    // with the view controller that holds it, a view, or anything the host's
    // hook understands). No sender gives back the context as given. A new
    // context is made when a bar item or a view is added and there is none.
    static std::shared_ptr<NQUserInterfaceContext>
    addSender(const std::shared_ptr<NQObject>& sender,
              const std::shared_ptr<NQViewController>& fromUserInterfaceController,
              std::shared_ptr<NQUserInterfaceContext> toUserInterfaceContext);

    // Calls the block for each item in order that the predicate (when given)
    // accepts, until the block sets the stop flag.
    static void executeBlock(const Block& block,
                             const std::shared_ptr<NQUserInterfaceContext>& inContextItems,
                             const Predicate& filteringUsingPredicate = nullptr);
    // The same, visiting only the valid items.
    static void executeBlockInContextItemsFilteringUsingIsValidContextPredicate(
        const Block& block, const std::shared_ptr<NQUserInterfaceContext>& context);
    // Each block in turn over the items, with one stop flag for all: once a
    // block sets it, neither further items nor further blocks run.
    static void executeBlocks(const std::vector<Block>& blocks,
                              const std::shared_ptr<NQUserInterfaceContext>& inContextItems,
                              const Predicate& filteringUsingPredicate = nullptr);
    static void executeBlocksInContextItemsFilteringUsingIsValidContextPredicate(
        const std::vector<Block>& blocks, const std::shared_ptr<NQUserInterfaceContext>& context);

    // The view or bar item to present from: of the valid items, the earliest
    // one answering the most preferred kind that any valid item answers
    // (kinds most preferred first; none for an empty list). Its bar item when
    // it has one; else the host's answer for the item, when it gives one;
    // else its view. None when no valid item answers a kind given.
    static std::shared_ptr<NQObject> findUIElementFromContext(
        const std::shared_ptr<NQUserInterfaceContext>& context,
        const std::vector<NQUserInterfaceContextInterface>& withPreferredContextPrococols);
};
