#pragma once

#include "NQFoundation/core/NQObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// How a host can be reached; 0 means it cannot.
enum class NQNetworkStatus : uint8_t {
    NotReachable = 0,
    ReachableViaWiFi = 1,
    ReachableViaWWAN = 2,
};

// Posted by a monitor whose notifier runs when its status changes; the sender is the monitor.
extern const std::string NQReachabilityChangedNotification;

// Watches whether one host can be reached. This platform has no network
// reachability events, so the host that knows (a connectivity service, a
// failed request) reports the status; until it does, the host counts as
// reachable. Safe from any thread.
class NQReachability : public NQObject {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQReachability)

    static std::shared_ptr<NQReachability> reachabilityWithHostName(std::string hostName);
    NQReachability(ConstructionKey, std::string hostName);

    const std::string& hostName() const { return _hostName; }

    // While the notifier runs, status changes are posted. Starting answers
    // whether the notifier runs afterwards (always, here).
    bool startNotifier();
    void stopNotifier();
    bool isNotifierRunning() const { return _notifierRunning.load(); }

    NQNetworkStatus reachabilityStatus() const { return _status.load(); }
    // Records the status; a change posts NQReachabilityChangedNotification while the notifier runs.
    void setReachabilityStatus(NQNetworkStatus status);

    std::string description() const override;

private:
    const std::string _hostName;
    std::atomic<bool> _notifierRunning = false;
    std::atomic<NQNetworkStatus> _status = NQNetworkStatus::ReachableViaWiFi;
};
