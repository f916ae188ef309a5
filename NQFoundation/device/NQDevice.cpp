#include "NQFoundation/device/NQDevice.h"

#include <atomic>
#include <mutex>

namespace {

constexpr NQDeviceKind defaultKind = NQDeviceKind::Phone;
constexpr const char* defaultSystemVersion = "17.0";

struct DeviceState {
    std::atomic<NQDeviceKind> kind{defaultKind};
    std::mutex mutex;
    std::string systemVersion = defaultSystemVersion;
};

DeviceState& state() {
    static DeviceState device;
    return device;
}

} // namespace

NQDeviceKind NQDevice::kind() { return state().kind.load(std::memory_order_relaxed); }

void NQDevice::setKind(NQDeviceKind kind) { state().kind.store(kind, std::memory_order_relaxed); }

std::string NQDevice::systemVersion() {
    std::scoped_lock lock(state().mutex);
    return state().systemVersion;
}

void NQDevice::setSystemVersion(std::string version) {
    std::scoped_lock lock(state().mutex);
    state().systemVersion = std::move(version);
}

void NQDevice::reset() {
    setKind(defaultKind);
    setSystemVersion(defaultSystemVersion);
}
