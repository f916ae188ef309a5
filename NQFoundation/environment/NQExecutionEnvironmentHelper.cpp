#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"

#include <atomic>

const std::string NQCurrentContextWillEnterForegroundNotification = "NQCurrentContextWillEnterForegroundNotification";

namespace {

std::atomic<bool>& multitaskingNotifications() {
    static std::atomic<bool> supported{true};
    return supported;
}

} // namespace

bool NQExecutionEnvironmentHelper::multitaskingNotificationsSupported() { return multitaskingNotifications().load(); }

void NQExecutionEnvironmentHelper::setMultitaskingNotificationsSupported(bool supported) {
    multitaskingNotifications().store(supported);
}
