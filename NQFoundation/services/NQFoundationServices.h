#pragma once

#include "NQFoundation/services/NQAlertMessageService.h"
#include "NQFoundation/services/NQLoggerService.h"
#include "NQFoundation/services/NQNetworkActivityIndicatorService.h"

#include <memory>
#include <string_view>

// The services the host hands to the foundation. Each is absent until the
// host sets one, and absent means the service does nothing: no log, no
// alert, no indicator. Setting none empties the slot. Safe from any thread.
class NQFoundationServices {
public:
    NQFoundationServices() = delete;

    static std::shared_ptr<NQLoggerService> loggerService();
    static void setLoggerService(std::shared_ptr<NQLoggerService> service);

    static std::shared_ptr<NQAlertMessageService> alertMessageService();
    static void setAlertMessageService(std::shared_ptr<NQAlertMessageService> service);

    static std::shared_ptr<NQNetworkActivityIndicatorService> networkActivityIndicatorService();
    static void setNetworkActivityIndicatorService(std::shared_ptr<NQNetworkActivityIndicatorService> service);

    // Logs through the logger service when one is set and its log is enabled.
    static void logMessage(std::string_view message, int type, int level, bool logToConsole);
};
