/*
 * Keeps two pieces of process-wide state that the host sets, the notification flag and the key
 * window, and answers layout direction and dark style by asking NQAppearance and NQDevice on every
 * call, with nothing cached here.
 */
#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQFoundation/ui/NQWindow.h"

#include <atomic>

const std::string NQCurrentContextWillEnterForegroundNotification = "NQCurrentContextWillEnterForegroundNotification";

namespace {

// A function-local static is built on first use, so static initializers elsewhere can call this in
// any order.
std::atomic<bool>& multitaskingNotifications() {
    static std::atomic<bool> supported{true};
    return supported;
}

NQGuardedSlot<std::weak_ptr<NQWindow>>& keyWindowSlot() {
    static NQGuardedSlot<std::weak_ptr<NQWindow>> slot;
    return slot;
}

} // namespace

bool NQExecutionEnvironmentHelper::multitaskingNotificationsSupported() { return multitaskingNotifications().load(); }

void NQExecutionEnvironmentHelper::setMultitaskingNotificationsSupported(bool supported) {
    multitaskingNotifications().store(supported);
}

// Locking gives the caller shared ownership while it uses the window, or null once the window is
// gone.
std::shared_ptr<NQWindow> NQExecutionEnvironmentHelper::keyWindow() {
    return keyWindowSlot().get().lock();
}

void NQExecutionEnvironmentHelper::setKeyWindow(const std::shared_ptr<NQWindow>& window) {
    keyWindowSlot().set(window);
}

bool NQExecutionEnvironmentHelper::isLayoutDirectionRightToLeft() {
    return NQAppearance::keyWindowSemanticContentAttribute() == NQSemanticContentAttribute::ForceRightToLeft;
}

bool NQExecutionEnvironmentHelper::isDarkUIStyle() { return NQDevice::isDarkAppearance(); }
