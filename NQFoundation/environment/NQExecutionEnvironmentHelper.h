#pragma once

#include <memory>
#include <string>

class NQWindow;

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

    // The window that receives the user's input, or none. The host sets it
    // (on the main thread) when its key window changes; it is held weakly, so
    // a window the host drops is no longer the key window.
    static std::shared_ptr<NQWindow> keyWindow();
    static void setKeyWindow(const std::shared_ptr<NQWindow>& window);

    // Whether the application lays out right to left: the key window's
    // layout direction (NQAppearance) is forced right-to-left.
    static bool isLayoutDirectionRightToLeft();

    // Whether the user interface is shown dark (NQDevice::isDarkAppearance).
    static bool isDarkUIStyle();
};
