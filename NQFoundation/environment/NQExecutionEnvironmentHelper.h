#pragma once

#include <string>

// Posted by the host (from any sender) when its application is about to come
// back to the foreground.
extern const std::string NQCurrentContextWillEnterForegroundNotification;

// What the host's execution environment offers the library. Safe from any thread.
class NQExecutionEnvironmentHelper {
public:
    NQExecutionEnvironmentHelper() = delete;

    // Whether the host posts NQCurrentContextWillEnterForegroundNotification;
    // YES unless the host said otherwise.
    static bool multitaskingNotificationsSupported();
    static void setMultitaskingNotificationsSupported(bool supported);
};
