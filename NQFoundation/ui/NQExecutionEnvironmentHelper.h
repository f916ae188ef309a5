#pragma once

#include <memory>

class NQWindow;

// Facts of the running user interface that the host reports to the library.
class NQExecutionEnvironmentHelper {
public:
    NQExecutionEnvironmentHelper() = delete;

    // The window that receives the user's input, or none. The host sets it
    // (on the main thread) when its key window changes; it is held weakly, so
    // a window the host drops is no longer the key window.
    static std::shared_ptr<NQWindow> keyWindow();
    static void setKeyWindow(const std::shared_ptr<NQWindow>& window);
};
