/*
 * Turns alerts that carry a user-interface context into the plain calls of the foundation's alert
 * service. Overloads with a context narrow their arguments until they reach one without, and that
 * one fetches the service and forwards to it. Actions survive only as a wrapped dismissed handler.
 * With no service to forward to, a call returns quietly and runs neither its completion nor its
 * dismissed handler.
 */
#include "NQObjectsModel/model/NQObjectsModelDefaultAlertUIMessageService.h"

#include "NQFoundation/services/NQFoundationServices.h"

// The address is compared on each call, because the foundation's service may change between two
// alerts. Answering none for this object stops showMessage from calling itself without end, so
// callers must test the result.
std::shared_ptr<NQAlertMessageService> NQObjectsModelDefaultAlertUIMessageService::foundationService() const {
    std::shared_ptr<NQAlertMessageService> service = NQFoundationServices::alertMessageService();
    return service.get() == this ? nullptr : service;
}

// Only the first action of cancel style counts, and null entries are skipped. With a default
// action, a cancel action without a handler and a second cancel action with one, the search ends
// at the first cancel action and the dismissed handler comes back unchanged. An empty list gives
// the same result.
NQAlertHandler NQObjectsModelDefaultAlertUIMessageService::dismissedHandlerChainedToActions(
    NQAlertHandler dismissedHandler, const NQAlertUIActions& actions) {
    for (const auto& action : actions) {
        if (!action || action->style() != NQAlertUIActionStyle::Cancel) {
            continue;
        }
        if (!action->handler()) {
            return dismissedHandler;
        }
        // The cancel handler is copied into the closure, so the result stays usable after the
        // action list is gone. It runs before the dismissed handler, which may be empty and is
        // therefore tested before the call.
        return [cancel = action->handler(), dismissed = std::move(dismissedHandler)] {
            cancel();
            if (dismissed) {
                dismissed();
            }
        };
    }
    return dismissedHandler;
}

void NQObjectsModelDefaultAlertUIMessageService::showMessage(std::string_view message) {
    if (auto service = foundationService()) {
        service->showMessage(message);
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showMessages(const std::vector<std::string>& messages) {
    if (auto service = foundationService()) {
        service->showMessages(messages);
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showMessage(std::string_view message,
                                                             NQAlertHandler completion,
                                                             NQAlertHandler dismissedHandler) {
    // The handlers are moved on because this is their last use here; without a service they are
    // destroyed uncalled.
    if (auto service = foundationService()) {
        service->showMessage(message, std::move(completion), std::move(dismissedHandler));
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showMessages(const std::vector<std::string>& messages,
                                                              NQAlertHandler completion,
                                                              NQAlertHandler dismissedHandler) {
    if (auto service = foundationService()) {
        service->showMessages(messages, std::move(completion), std::move(dismissedHandler));
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertWithTitle(const std::optional<std::string>& title,
                                                                    std::string_view message) {
    if (auto service = foundationService()) {
        service->showAlertWithTitle(title, message);
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertWithTitle(const std::optional<std::string>& title,
                                                                    std::string_view message,
                                                                    NQAlertHandler completion,
                                                                    NQAlertHandler dismissedHandler) {
    if (auto service = foundationService()) {
        service->showAlertWithTitle(title, message, std::move(completion), std::move(dismissedHandler));
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertForError(const NQError& error) {
    if (auto service = foundationService()) {
        service->showAlertForError(error);
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertForError(const NQError& error,
                                                                   NQAlertHandler completion,
                                                                   NQAlertHandler dismissedHandler) {
    if (auto service = foundationService()) {
        service->showAlertForError(error, std::move(completion), std::move(dismissedHandler));
    }
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertWithTitle(
    const std::optional<std::string>& title, std::string_view message,
    const std::shared_ptr<NQUserInterfaceContext>& uiContext) {
    // An empty action list makes the chaining step return the dismissed handler as it is, here
    // null.
    showAlertWithTitle(title, message, NQAlertUIActions{}, nullptr, nullptr, uiContext);
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertWithTitle(
    const std::optional<std::string>& title, std::string_view message, NQAlertHandler completion,
    NQAlertHandler dismissedHandler, const std::shared_ptr<NQUserInterfaceContext>& uiContext) {
    showAlertWithTitle(title, message, NQAlertUIActions{}, std::move(completion), std::move(dismissedHandler),
                       uiContext);
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertWithTitle(
    const std::optional<std::string>& title, std::string_view message, const NQAlertUIActions& actions,
    NQAlertHandler completion, NQAlertHandler dismissedHandler,
    const std::shared_ptr<NQUserInterfaceContext>&) {
    // The four arguments select the overload without a context. The completion passes untouched;
    // only the dismissed handler is wrapped.
    showAlertWithTitle(title, message, std::move(completion),
                       dismissedHandlerChainedToActions(std::move(dismissedHandler), actions));
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertForError(
    const NQError& error, const std::shared_ptr<NQUserInterfaceContext>&) {
    showAlertForError(error);
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertForError(
    const NQError& error, NQAlertHandler completion, NQAlertHandler dismissedHandler,
    const std::shared_ptr<NQUserInterfaceContext>&) {
    showAlertForError(error, std::move(completion), std::move(dismissedHandler));
}

void NQObjectsModelDefaultAlertUIMessageService::showAlertForError(
    const NQError& error, NQAlertUIMessageServiceRecoveryAttempterMode recoveryAttempterMode,
    const NQAlertUIActions& actions, NQAlertHandler completion, NQAlertHandler dismissedHandler,
    const std::shared_ptr<NQUserInterfaceContext>&) {
    // With mode None the actions have no effect: a cancel action's handler is chained in just for
    // the other modes. The mode itself is not passed on.
    if (recoveryAttempterMode != NQAlertUIMessageServiceRecoveryAttempterMode::None) {
        dismissedHandler = dismissedHandlerChainedToActions(std::move(dismissedHandler), actions);
    }
    showAlertForError(error, std::move(completion), std::move(dismissedHandler));
}
