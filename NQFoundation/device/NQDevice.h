#pragma once

#include <cstdint>
#include <string>

enum class NQDeviceKind : uint8_t {
    Phone = 0,
    Tablet = 1,
    Other = 2,
};

// The device the library runs for. A host sets what it knows at start-up (a
// test may set other values and reset them); until then the device is a
// phone running system version "17.0", the common target of the metadata.
// Safe from any thread.
class NQDevice {
public:
    NQDevice() = delete;

    static NQDeviceKind kind();
    static void setKind(NQDeviceKind kind);

    // Dotted decimal, such as "17.4.1".
    static std::string systemVersion();
    static void setSystemVersion(std::string version);

    // Back to the defaults above.
    static void reset();
};
