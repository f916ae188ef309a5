/*
 * Turns download notifications into lines for the given print function, holding back those that
 * come too soon after the last. The last package and the time of its line are kept under a mutex,
 * so notifications may arrive on different threads.
 */
#include "NQPackageDownloadProgress.h"

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include <cstdio>
#include <optional>

namespace {

// "512 bytes", "42.0 kB", "3.5 MB".
std::string sizeText(uint64_t bytes) {
    char text[32];
    // Units are decimal: 999 stays "999 bytes", 1,000 becomes "1.0 kB" and 3,500,000 becomes "3.5
    // MB".
    if (bytes < 1000) {
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    } else if (bytes < 1000 * 1000) {
        std::snprintf(text, sizeof text, "%.1f kB", static_cast<double>(bytes) / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    }
    return text;
}

std::string lastPathComponent(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

} // namespace

// The handler uses this object directly. The observer is the last member declared, so it is set up
// after the others and destroyed before them.
NQPackageDownloadProgress::NQPackageDownloadProgress(Print print, std::chrono::milliseconds interval)
    : _print(std::move(print)), _interval(interval),
      _observer(NQNotificationCenter::defaultCenter()->addObserver(
          NQApplicationModelLoadOperationPackageDownloadProgressNotification, nullptr,
          [this](const NQNotification& notification) { onProgress(notification.userInfo()); })) {}

void NQPackageDownloadProgress::onProgress(const NQValue& info) {
    const std::string package =
        lastPathComponent(info[NQApplicationModelLoadOperationPackageURLKey].stringView());
    const uint64_t received = info[NQApplicationModelLoadOperationReceivedBytesKey].asUInt64().value_or(0);
    const std::optional<uint64_t> expected = info[NQApplicationModelLoadOperationExpectedBytesKey].asUInt64();
    const auto now = std::chrono::steady_clock::now();
    {
        std::scoped_lock lock(_mutex);
        const bool complete = expected && received >= *expected;
        // With 250 ms, news of one package at 0, 100 and 300 ms prints at 0 and 300. Another
        // package or a completed download does not wait.
        if (package == _package && !complete && now - _printed < _interval) {
            return;
        }
        _package = package;
        _printed = now;
    }
    // Called after the lock is released, so a slow print does not hold up other threads at the
    // mutex.
    _print("downloading " + package + ": " + sizeText(received) +
           (expected ? " of " + sizeText(*expected) : ""));
}
