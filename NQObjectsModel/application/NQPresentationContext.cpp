/*
 * Turns a panel's call options and the answers of a presenting controller into the modal and
 * popover flags. setCallOptionsCopy stores a copy and passes it to updateFromCallOptions, while
 * validateForPresentingViewController rewrites both flags from the values they hold at that
 * moment. Options applied after the validation can overwrite its result, so the validation belongs
 * last. Collecting the valid controllers is independent of the flags and reads only the
 * user-interface context.
 */
#include "NQObjectsModel/application/NQPresentationContext.h"

#include "NQFoundation/ui/NQViewController.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQMutableCallOptions.h"
#include "NQObjectsModel/application/NQControllerUserInterfaceContext.h"
#include "NQObjectsModel/application/NQPresentationContextDelegate.h"
#include "NQObjectsModel/application/NQUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerAdaptativePresentation.h"

#include <utility>

// Replacing a null context here is what lets validUserInterfaceContextControllers dereference
// _uiContext without a test.
NQPresentationContext::NQPresentationContext(std::shared_ptr<NQUserInterfaceContext> uiContext)
    : _uiContext(uiContext ? std::move(uiContext) : std::make_shared<NQUserInterfaceContext>()) {}

std::shared_ptr<NQPresentationContext> NQPresentationContext::presentationContextWithUserInterfaceContext(
    std::shared_ptr<NQUserInterfaceContext> uiContext) {
    return std::make_shared<NQPresentationContext>(std::move(uiContext));
}

void NQPresentationContext::setupWithUserInterfaceController(
    const std::shared_ptr<NQViewController>& controller) {
    _presentingController = controller;
}

void NQPresentationContext::setCallOptionsCopy(const std::shared_ptr<NQCallOptions>& options) {
    // The comparison is by identity, not content: passing callOptions() back in leaves flags that
    // were set by hand since then untouched.
    if (options.get() == _callOptions.get()) {
        return;
    }
    // Null options drop the held copy, but the flags keep what earlier options gave them, because
    // the update returns at once on null.
    _callOptions = options ? options->mutableCopy() : nullptr;
    updateFromCallOptions(_callOptions);
}

void NQPresentationContext::updateFromCallOptions(const std::shared_ptr<NQCallOptions>& options) {
    if (!options) {
        return;
    }
    // Animation is only switched off here; options that do have an effect do not switch it on
    // again after an earlier false.
    if (options->enterEffect() == NQCallOptionEffect::None &&
        options->closeEffectResolvedDefault() == NQCallOptionEffect::None) {
        _animated = false;
    }
    // The target is tested before the type, so replace with a blank target ends up modal.
    if (options->isTargetBlank()) {
        _modal = true;
        _popover = false;
        return;
    }
    // Type 5, beyond the named types, is treated like replace.
    switch (static_cast<uint8_t>(options->type())) {
    case static_cast<uint8_t>(NQCallOptionType::Replace):
    case 5:
        _modal = false;
        _popover = false;
        break;
    case static_cast<uint8_t>(NQCallOptionType::Popup):
        // The popover flag is left as it was: on a tablet, callout options followed by popup
        // options leave both flags set, and the validation then has to settle them.
        _modal = true;
        break;
    case static_cast<uint8_t>(NQCallOptionType::Callout):
        if (NQUtilities::currentDeviceIPAD()) {
            _popover = true;
        } else {
            _modal = true;
        }
        break;
    default:
        break;
    }
}

void NQPresentationContext::validateForPresentingViewController(
    const std::shared_ptr<NQViewController>& viewController) {
    // The cast of a null controller is null too, so the delegate is also consulted when there is
    // no controller.
    std::shared_ptr<NQViewControllerAdaptativePresentation> answerer =
        std::dynamic_pointer_cast<NQViewControllerAdaptativePresentation>(viewController);
    if (!answerer) {
        if (std::shared_ptr<NQPresentationContextDelegate> presentationDelegate = delegate()) {
            answerer = presentationDelegate->presentationContext(*this, viewController);
        }
    }
    const bool tablet = NQUtilities::currentDeviceIPAD();
    // Works on copies of the requested flags; a refusal changes the local value first, and the
    // members are written only with an outcome.
    bool modal = _modal;
    const bool popover = _popover;

    // The popover outcome: a popover over a controller that is itself shown
    // as a popover cannot also be modal.
    auto finishWithPopover = [&](bool popoverAllowed) {
        _popover = popoverAllowed;
        if (_popover && modal && viewController &&
            viewController->modalPresentationStyle() == NQModalPresentationStyle::Popover) {
            modal = false;
        }
        _modal = modal;
    };

    if (!answerer) {
        if (!popover) {
            _popover = false;
            _modal = modal;
            return;
        }
        finishWithPopover(tablet);
        return;
    }
    if (modal) {
        modal = answerer->nqAllowsModalPresentation().value_or(true);
    }
    if (popover && tablet) {
        std::optional<bool> popupAllowed = answerer->nqAllowsPopupPresentation();
        // With modal still accepted, a refused popover also finishes here: popover becomes false
        // and modal stays true. Only a refusal without modal goes on to the fallback.
        if (!popupAllowed || *popupAllowed || modal) {
            finishWithPopover(popupAllowed.value_or(true));
            return;
        }
    } else if (modal) {
        _popover = false;
        _modal = true;
        return;
    }
    // Neither modal nor popover allowed so far: fall back.
    if (answerer->nqAllowsNavigationControllerPresentation().value_or(true)) {
        _popover = false;
        _modal = false;
    } else if (answerer->nqAllowsModalPresentation().value_or(true)) {
        _popover = false;
        _modal = true;
    } else if (!tablet || !answerer->nqAllowsPopupPresentation().value_or(true)) {
        // Nothing is left to offer, so both flags end up false although the navigation controller
        // was refused.
        _popover = false;
        _modal = false;
    } else {
        modal = false;
        finishWithPopover(true);
    }
}

std::vector<std::shared_ptr<NQViewController>>
NQPresentationContext::validUserInterfaceContextControllers() const {
    std::vector<std::shared_ptr<NQViewController>> controllers;
    for (const NQUserInterfaceContext::Item& item : _uiContext->userInterfaceContextItems()) {
        // Items of other kinds, and null ones, give a null pointer and are skipped.
        const auto* controllerItem = dynamic_cast<const NQControllerUserInterfaceContext*>(item.get());
        if (!controllerItem || !controllerItem->isUserInterfaceContextValid()) {
            continue;
        }
        if (std::shared_ptr<NQViewController> controller = controllerItem->userInterfaceContextController()) {
            controllers.push_back(std::move(controller));
        }
    }
    return controllers;
}
