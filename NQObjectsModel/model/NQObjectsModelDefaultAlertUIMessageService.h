#pragma once

#include "NQObjectsModel/model/NQAlertUIMessageService.h"

// The alert service the library uses when the foundation's alert service
// cannot take a user-interface context: every alert goes to the foundation's
// alert service (fetched anew for each alert; none shows nothing), the
// context is ignored and so are the actions, except that a cancel action's
// handler runs when the alert is dismissed. Keeps no state.
class NQObjectsModelDefaultAlertUIMessageService : public NQAlertUIMessageService {
public:
    void showMessage(std::string_view message) override;
    void showMessages(const std::vector<std::string>& messages) override;
    void showMessage(std::string_view message, NQAlertHandler completion,
                     NQAlertHandler dismissedHandler) override;
    void showMessages(const std::vector<std::string>& messages, NQAlertHandler completion,
                      NQAlertHandler dismissedHandler) override;
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message) override;
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                            NQAlertHandler completion, NQAlertHandler dismissedHandler) override;
    void showAlertForError(const NQError& error) override;
    void showAlertForError(const NQError& error, NQAlertHandler completion,
                           NQAlertHandler dismissedHandler) override;

    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                            const std::shared_ptr<NQUserInterfaceContext>& uiContext) override;
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                            NQAlertHandler completion, NQAlertHandler dismissedHandler,
                            const std::shared_ptr<NQUserInterfaceContext>& uiContext) override;
    void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                            const NQAlertUIActions& actions, NQAlertHandler completion,
                            NQAlertHandler dismissedHandler,
                            const std::shared_ptr<NQUserInterfaceContext>& uiContext) override;
    void showAlertForError(const NQError& error,
                           const std::shared_ptr<NQUserInterfaceContext>& uiContext) override;
    void showAlertForError(const NQError& error, NQAlertHandler completion, NQAlertHandler dismissedHandler,
                           const std::shared_ptr<NQUserInterfaceContext>& uiContext) override;
    void showAlertForError(const NQError& error,
                           NQAlertUIMessageServiceRecoveryAttempterMode recoveryAttempterMode,
                           const NQAlertUIActions& actions, NQAlertHandler completion,
                           NQAlertHandler dismissedHandler,
                           const std::shared_ptr<NQUserInterfaceContext>& uiContext) override;

    // The dismissed handler that first runs the handler of the first cancel
    // action, when there is one with a handler; else the handler given.
    static NQAlertHandler dismissedHandlerChainedToActions(NQAlertHandler dismissedHandler,
                                                           const NQAlertUIActions& actions);

private:
    // The foundation's service, unless it is this very object (which would only call itself).
    std::shared_ptr<NQAlertMessageService> foundationService() const;
};
