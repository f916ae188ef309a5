/*
 * Holds the logger, alert and network activity services that the host installs, one slot each for
 * the whole process, and passes log messages on to the current logger.
 */
#include "NQFoundation/services/NQFoundationServices.h"

#include "NQFoundation/threading/NQGuardedSlot.h"

namespace {

// Readers get their own reference, so a service stays alive through a call
// while the host replaces it.
template <typename Service> using Slot = NQGuardedSlot<std::shared_ptr<Service>>;

// The slot is built on first use, so it is ready even if another file's static initialisation
// reaches it first, and the language makes that first use safe across threads.
Slot<NQLoggerService>& loggerSlot() {
    static Slot<NQLoggerService> slot;
    return slot;
}

Slot<NQAlertMessageService>& alertSlot() {
    static Slot<NQAlertMessageService> slot;
    return slot;
}

Slot<NQNetworkActivityIndicatorService>& activitySlot() {
    static Slot<NQNetworkActivityIndicatorService> slot;
    return slot;
}

} // namespace

std::shared_ptr<NQLoggerService> NQFoundationServices::loggerService() { return loggerSlot().get(); }

void NQFoundationServices::setLoggerService(std::shared_ptr<NQLoggerService> service) {
    loggerSlot().set(std::move(service));
}

std::shared_ptr<NQAlertMessageService> NQFoundationServices::alertMessageService() { return alertSlot().get(); }

void NQFoundationServices::setAlertMessageService(std::shared_ptr<NQAlertMessageService> service) {
    alertSlot().set(std::move(service));
}

std::shared_ptr<NQNetworkActivityIndicatorService> NQFoundationServices::networkActivityIndicatorService() {
    return activitySlot().get();
}

void NQFoundationServices::setNetworkActivityIndicatorService(
    std::shared_ptr<NQNetworkActivityIndicatorService> service) {
    activitySlot().set(std::move(service));
}

void NQFoundationServices::logMessage(std::string_view message, int type, int level, bool logToConsole) {
    // The logger is fetched once and held for both calls, so the one that answered isLogEnabled()
    // also gets the message, even if the host replaces it in between. With no logger, or with
    // logging disabled, the message is dropped.
    if (auto logger = loggerService(); logger && logger->isLogEnabled()) {
        logger->logMessage(message, type, level, logToConsole);
    }
}
