#pragma once

#include "NQFoundation/core/NQError.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Handlers of an alert: run when the alert has been shown, and when the user
// dismisses it. An empty function is no handler.
using NQAlertHandler = std::function<void()>;

// The host's way of showing messages and alerts to the user.
class NQAlertMessageService {
public:
    virtual ~NQAlertMessageService() = default;

    virtual void showMessage(std::string_view message) = 0;
    virtual void showMessages(const std::vector<std::string>& messages) = 0;
    virtual void showMessage(std::string_view message, NQAlertHandler completion, NQAlertHandler dismissedHandler) = 0;
    virtual void showMessages(const std::vector<std::string>& messages, NQAlertHandler completion,
                              NQAlertHandler dismissedHandler) = 0;
    virtual void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message) = 0;
    virtual void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                                    NQAlertHandler completion, NQAlertHandler dismissedHandler) = 0;
    virtual void showAlertForError(const NQError& error) = 0;
    virtual void showAlertForError(const NQError& error, NQAlertHandler completion,
                                   NQAlertHandler dismissedHandler) = 0;
};
