#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"

#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/ui/NQWindow.h"

#include <atomic>
#include <mutex>

const std::string NQCurrentContextWillEnterForegroundNotification = "NQCurrentContextWillEnterForegroundNotification";

namespace {

std::atomic<bool>& multitaskingNotifications() {
    static std::atomic<bool> supported{true};
    return supported;
}

struct KeyWindow {
    std::mutex mutex;
    std::weak_ptr<NQWindow> window;
};

KeyWindow& keyWindowState() {
    static KeyWindow state;
    return state;
}

} // namespace

bool NQExecutionEnvironmentHelper::multitaskingNotificationsSupported() { return multitaskingNotifications().load(); }

void NQExecutionEnvironmentHelper::setMultitaskingNotificationsSupported(bool supported) {
    multitaskingNotifications().store(supported);
}

std::shared_ptr<NQWindow> NQExecutionEnvironmentHelper::keyWindow() {
    KeyWindow& state = keyWindowState();
    std::scoped_lock lock(state.mutex);
    return state.window.lock();
}

void NQExecutionEnvironmentHelper::setKeyWindow(const std::shared_ptr<NQWindow>& window) {
    KeyWindow& state = keyWindowState();
    std::scoped_lock lock(state.mutex);
    state.window = window;
}

bool NQExecutionEnvironmentHelper::isLayoutDirectionRightToLeft() {
    return NQAppearance::keyWindowSemanticContentAttribute() == NQSemanticContentAttribute::ForceRightToLeft;
}
