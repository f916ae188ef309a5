#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/services/NQAlertMessageService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQUserInterfaceContext;

// Styles of an alert's actions. Cancel marks the action whose handler runs
// when the alert is dismissed; the others are for the host's alert service.
enum class NQAlertUIActionStyle : int64_t {
    Default = 0,
    Cancel = 1,
    Destructive = 2,
};

// Only 0, 1 and 2 make a style.
std::optional<NQAlertUIActionStyle> NQAlertUIActionStyleFromRawValue(int64_t rawValue);

// How an error alert offers the recovery that sends the user to the
// settings: not at all, or in one of two ways that the host's alert service
// tells apart (the default service treats them alike).
enum class NQAlertUIMessageServiceRecoveryAttempterMode : int64_t {
    None = 0,
    Default = 1,
    Custom = 2,
};

// Only 0, 1 and 2 make a mode.
std::optional<NQAlertUIMessageServiceRecoveryAttempterMode>
NQAlertUIMessageServiceRecoveryAttempterModeFromRawValue(int64_t rawValue);

// One action of an alert: its title, its style and what it does.
class NQAlertUIAction : public NQObject {
public:
    NQ_OBJECT_CLASS(NQAlertUIAction)

    NQAlertUIAction(std::string title, NQAlertUIActionStyle style, NQAlertHandler handler)
        : _title(std::move(title)), _style(style), _handler(std::move(handler)) {}

    const std::string& title() const { return _title; }
    NQAlertUIActionStyle style() const { return _style; }
    // Empty when the action does nothing.
    const NQAlertHandler& handler() const { return _handler; }

private:
    std::string _title;
    NQAlertUIActionStyle _style;
    NQAlertHandler _handler;
};

using NQAlertUIActions = std::vector<std::shared_ptr<NQAlertUIAction>>;

// Alerts shown for the user-interface element that started an action (the
// context may be none), with actions of their own.
class NQAlertUIMessageService : public NQAlertMessageService {
public:
    using NQAlertMessageService::showAlertForError;
    using NQAlertMessageService::showAlertWithTitle;

    virtual void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                                    const std::shared_ptr<NQUserInterfaceContext>& uiContext) = 0;
    virtual void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                                    NQAlertHandler completion, NQAlertHandler dismissedHandler,
                                    const std::shared_ptr<NQUserInterfaceContext>& uiContext) = 0;
    virtual void showAlertWithTitle(const std::optional<std::string>& title, std::string_view message,
                                    const NQAlertUIActions& actions, NQAlertHandler completion,
                                    NQAlertHandler dismissedHandler,
                                    const std::shared_ptr<NQUserInterfaceContext>& uiContext) = 0;
    virtual void showAlertForError(const NQError& error,
                                   const std::shared_ptr<NQUserInterfaceContext>& uiContext) = 0;
    virtual void showAlertForError(const NQError& error, NQAlertHandler completion,
                                   NQAlertHandler dismissedHandler,
                                   const std::shared_ptr<NQUserInterfaceContext>& uiContext) = 0;
    virtual void showAlertForError(const NQError& error,
                                   NQAlertUIMessageServiceRecoveryAttempterMode recoveryAttempterMode,
                                   const NQAlertUIActions& actions, NQAlertHandler completion,
                                   NQAlertHandler dismissedHandler,
                                   const std::shared_ptr<NQUserInterfaceContext>& uiContext) = 0;
};
