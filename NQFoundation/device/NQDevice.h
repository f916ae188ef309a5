#pragma once

#include "NQFoundation/device/NQContentSizeCategory.h"

#include <cstdint>
#include <string>
#include <vector>

enum class NQDeviceKind : uint8_t {
    Phone = 0,
    Tablet = 1,
    Other = 2,
};

// The main screen's size in points.
struct NQScreenSize {
    double width = 0;
    double height = 0;

    friend bool operator==(const NQScreenSize&, const NQScreenSize&) = default;
};

// The device the library runs for: plain values that a host sets at
// start-up from what it knows (a test may set others and reset them). Until
// then the device is a phone running system version "17.0" with a 390 x 844
// point screen at scale 3, in light appearance, and the locale and language
// come from the process environment (LC_ALL, LC_MESSAGES, LANG; "en_US" when
// none names one). Safe from any thread.
class NQDevice {
public:
    NQDevice() = delete;

    static NQDeviceKind kind();
    static void setKind(NQDeviceKind kind);

    // Dotted decimal, such as "17.4.1".
    static std::string systemVersion();
    static void setSystemVersion(std::string version);

    static NQScreenSize screenSize();
    static void setScreenSize(NQScreenSize size);
    // Device pixels per point.
    static double screenScale();
    static void setScreenScale(double scale);

    // The size of text the user prefers; Large until set.
    static NQContentSizeCategory preferredContentSizeCategory();
    static void setPreferredContentSizeCategory(NQContentSizeCategory category);

    // Whether the user interface is shown in dark appearance.
    static bool isDarkAppearance();
    static void setDarkAppearance(bool dark);

    // The device's model name ("iPhone", "iPad"; by default the word of the
    // device kind, "Computer" for another kind) and its operating system's name ("iOS").
    static std::string modelName();
    static void setModelName(std::string name);
    static std::string systemName();
    static void setSystemName(std::string name);

    // The user's languages, most preferred first, as language tags ("es-UY", "en").
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);

    // The current locale's identifier, such as "es_UY".
    static std::string localeIdentifier();
    static void setLocaleIdentifier(std::string identifier);

    // Back to the defaults above.
    static void reset();
};

// The main screen's size and scale (NQDevice::screenSize, NQDevice::screenScale).
NQScreenSize NQMainScreenSize();
double NQMainScreenScale();
