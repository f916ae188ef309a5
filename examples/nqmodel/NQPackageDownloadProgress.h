#pragma once

#include "NQFoundation/notifications/NQNotificationCenter.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

// While it lives, tells how the download of a metadata package goes, in
// lines such as "downloading app.ios.nqqv: 1.2 MB of 3.5 MB": the first news
// of a package, then at most one line per interval, and, when the total is
// known, the line that completes it.
class NQPackageDownloadProgress {
public:
    using Print = std::function<void(const std::string& line)>;

    explicit NQPackageDownloadProgress(Print print,
                                       std::chrono::milliseconds interval = std::chrono::milliseconds(250));

private:
    void onProgress(const NQValue& info);

    Print _print;
    std::chrono::milliseconds _interval;
    std::mutex _mutex;
    std::string _package;
    std::chrono::steady_clock::time_point _printed;
    NQNotificationObserverToken _observer;
};
