/*
 * Keeps one weak window reference for the whole process, stored and read under the same mutex.
 */
#include "NQFoundation/ui/NQExecutionEnvironmentHelper.h"

#include "NQFoundation/ui/NQWindow.h"

#include <mutex>

namespace {

struct KeyWindow {
    std::mutex mutex;
    std::weak_ptr<NQWindow> window;
};

KeyWindow& keyWindowState() {
    // Built on first use, which C++ makes thread-safe, so it is ready even for callers in static
    // initializers.
    static KeyWindow state;
    return state;
}

} // namespace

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
