/*
 * Holds the last reported status of one host and, while the notifier runs, announces each change
 * of it through the default notification center.
 */
#include "NQFoundation/reachability/NQReachability.h"

#include "NQFoundation/notifications/NQNotificationCenter.h"

const std::string NQReachabilityChangedNotification = "NQReachabilityChangedNotification";

std::shared_ptr<NQReachability> NQReachability::reachabilityWithHostName(std::string hostName) {
    // make_shared needs a public constructor; the private key type keeps outside code from calling
    // it directly, so instances are shared-owned, as shared_from_this() requires.
    return std::make_shared<NQReachability>(ConstructionKey(), std::move(hostName));
}

NQReachability::NQReachability(ConstructionKey, std::string hostName) : _hostName(std::move(hostName)) {}

bool NQReachability::startNotifier() {
    _notifierRunning.store(true);
    return true;
}

void NQReachability::stopNotifier() { _notifierRunning.store(false); }

void NQReachability::setReachabilityStatus(NQNetworkStatus status) {
    // Storing and reading the old value is one step, so when two threads report the same new
    // status, only one sees a change. A change made while the notifier is stopped is stored and
    // not posted later.
    const NQNetworkStatus previous = _status.exchange(status);
    if (previous != status && _notifierRunning.load()) {
        NQNotificationCenter::defaultCenter()->postNotification(NQReachabilityChangedNotification, shared_from_this());
    }
}

std::string NQReachability::description() const {
    return "<NQReachability host: " + _hostName + ", status: " +
           std::to_string(static_cast<unsigned>(reachabilityStatus())) + ">";
}
