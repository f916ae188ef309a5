/*
 * Adds the sender of an action to a context, walks a context's items and picks the element to
 * present from. Host hooks live in one process-wide slot and are fetched when an operation needs
 * them, so they can be replaced between calls. The single-block and valid-items walks all end in
 * executeBlocks, while the search for an element has its own loop and tests validity itself.
 */
#include "NQObjectsModel/application/NQUserInterfaceContextHelper.h"

#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQFoundation/ui/NQBarItem.h"
#include "NQFoundation/ui/NQView.h"
#include "NQObjectsModel/application/NQBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQControlUserInterfaceContext.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContext.h"
#include "NQObjectsModel/application/NQUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContext.h"

#include <utility>

namespace {

NQGuardedSlot<NQUserInterfaceContextHelperHooks>& hookSlot() {
    static NQGuardedSlot<NQUserInterfaceContextHelperHooks> slot;
    return slot;
}

// Tests the item's dynamic type, so one item can answer several kinds.
template <typename Interface> bool answers(const NQUserInterfaceContextItem& item) {
    return dynamic_cast<const Interface*>(&item) != nullptr;
}

} // namespace

void NQUserInterfaceContextHelper::setHooks(NQUserInterfaceContextHelperHooks hooks) {
    hookSlot().set(std::move(hooks));
}

NQUserInterfaceContextHelperHooks NQUserInterfaceContextHelper::hooks() {
    return hookSlot().get();
}

bool NQUserInterfaceContextHelper::itemAnswersInterface(const NQUserInterfaceContextItem& item,
                                                        NQUserInterfaceContextInterface kind) {
    switch (kind) {
    case NQUserInterfaceContextInterface::Item:
        return true;
    case NQUserInterfaceContextInterface::View:
        return answers<NQViewUserInterfaceContext>(item);
    case NQUserInterfaceContextInterface::BarItem:
        return answers<NQBarItemUserInterfaceContext>(item);
    case NQUserInterfaceContextInterface::Control:
        return answers<NQControlUserInterfaceContext>(item);
    case NQUserInterfaceContextInterface::GestureRecognizer:
        return answers<NQGestureRecognizerUserInterfaceContext>(item);
    case NQUserInterfaceContextInterface::Controller:
        return answers<NQControllerUserInterfaceContext>(item);
    case NQUserInterfaceContextInterface::ViewController:
        return answers<NQViewControllerUserInterfaceContext>(item);
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return false;
}

std::shared_ptr<NQUserInterfaceContext>
NQUserInterfaceContextHelper::addSender(const std::shared_ptr<NQObject>& sender,
                                        const std::shared_ptr<NQViewController>& fromUserInterfaceController,
                                        std::shared_ptr<NQUserInterfaceContext> toUserInterfaceContext) {
    std::shared_ptr<NQUserInterfaceContext> context = std::move(toUserInterfaceContext);
    if (!sender) {
        return context;
    }
    // One copy serves the whole call, so a hook that calls setHooks does not change which hooks
    // the rest of this call uses.
    NQUserInterfaceContextHelperHooks host = hooks();
    // Bar items are tested before views, and the first match decides which hook runs.
    if (auto barItem = std::dynamic_pointer_cast<NQBarItem>(sender)) {
        // The hook runs before a context is made, so it can supply its own. The test for none must
        // therefore come after it.
        if (host.addControlBasePropertiesFromBarItem) {
            host.addControlBasePropertiesFromBarItem(barItem, context);
        }
        if (!context) {
            context = std::make_shared<NQUserInterfaceContext>();
        }
        // Adds nothing when the hook has already put an item for this bar item in the context.
        context->addUserInterfaceContextWithBarItem(barItem, fromUserInterfaceController);
        return context;
    }
    if (auto view = std::dynamic_pointer_cast<NQView>(sender)) {
        // When the hook answers true, the context is returned exactly as the hook left it, which
        // may still be none. Otherwise the view is added here, to whatever context the hook left.
        if (host.addLayoutControlFromView && host.addLayoutControlFromView(view, context)) {
            return context;
        }
        if (!context) {
            context = std::make_shared<NQUserInterfaceContext>();
        }
        context->addUserInterfaceContextWithView(view);
        return context;
    }
    // For other senders no context is made here: given none, the result stays none unless the hook
    // supplies one.
    if (host.addLayoutControlFromUknownObject) {
        host.addLayoutControlFromUknownObject(sender, context);
    }
    return context;
}

void NQUserInterfaceContextHelper::executeBlock(const Block& block,
                                                const std::shared_ptr<NQUserInterfaceContext>& inContextItems,
                                                const Predicate& filteringUsingPredicate) {
    executeBlocks({block}, inContextItems, filteringUsingPredicate);
}

void NQUserInterfaceContextHelper::executeBlockInContextItemsFilteringUsingIsValidContextPredicate(
    const Block& block, const std::shared_ptr<NQUserInterfaceContext>& context) {
    executeBlocksInContextItemsFilteringUsingIsValidContextPredicate({block}, context);
}

void NQUserInterfaceContextHelper::executeBlocks(
    const std::vector<Block>& blocks, const std::shared_ptr<NQUserInterfaceContext>& inContextItems,
    const Predicate& filteringUsingPredicate) {
    if (!inContextItems) {
        return;
    }
    // A copy of the list, so that a block may add items to the context it walks.
    const std::vector<Item> items = inContextItems->userInterfaceContextItems();
    bool stop = false;
    // Blocks form the outer loop: blocks A and B over items 1 and 2 run as A1, A2, B1, B2.
    for (const Block& block : blocks) {
        for (const Item& item : items) {
            // The predicate is asked again for each block just before it runs, so an item that one
            // block makes invalid is skipped by the next under the validity filter.
            if (filteringUsingPredicate && !filteringUsingPredicate(item)) {
                continue;
            }
            block(item, stop);
            if (stop) {
                return;
            }
        }
    }
}

void NQUserInterfaceContextHelper::executeBlocksInContextItemsFilteringUsingIsValidContextPredicate(
    const std::vector<Block>& blocks, const std::shared_ptr<NQUserInterfaceContext>& context) {
    executeBlocks(blocks, context, [](const Item& item) { return item->isUserInterfaceContextValid(); });
}

std::shared_ptr<NQObject> NQUserInterfaceContextHelper::findUIElementFromContext(
    const std::shared_ptr<NQUserInterfaceContext>& context,
    const std::vector<NQUserInterfaceContextInterface>& withPreferredContextPrococols) {
    Item best;
    // Counts the leading kinds that could still improve the choice. With kinds {View, BarItem}, a
    // valid item answering only BarItem matches index 1 and lowers the count to 1. A later valid
    // view item matches index 0, replaces it and lowers the count to 0, which ends the walk.
    std::size_t candidates = withPreferredContextPrococols.size();
    if (context) {
        for (const Item& item : context->userInterfaceContextItems()) {
            if (candidates == 0) {
                break;
            }
            if (!item->isUserInterfaceContextValid()) {
                continue;
            }
            for (std::size_t index = 0; index < candidates; ++index) {
                if (itemAnswersInterface(*item, withPreferredContextPrococols[index])) {
                    best = item;
                    // Later items are tried only against strictly better kinds, so on a tie the
                    // earlier item stays.
                    candidates = index;
                    break;
                }
            }
        }
    }
    if (!best) {
        return nullptr;
    }
    // A bar item wins over both the host's answer and the view, even when the item was chosen for
    // another kind, as an item can refer to a bar item and a controller at once.
    if (const auto* barItemContext = dynamic_cast<const NQBarItemUserInterfaceContext*>(best.get())) {
        return barItemContext->userInterfaceContextBarItem();
    }
    NQUserInterfaceContextHelperHooks host = hooks();
    if (host.findUIElementFromLayoutControlContext) {
        if (std::shared_ptr<NQObject> element = host.findUIElementFromLayoutControlContext(best)) {
            return element;
        }
    }
    if (const auto* viewContext = dynamic_cast<const NQViewUserInterfaceContext*>(best.get())) {
        return viewContext->userInterfaceContextView();
    }
    // There is no second choice: if the chosen item yields no element, the other valid items are
    // not tried.
    return nullptr;
}
