/*
 * Holds one process-wide set of device values in a guarded slot, through which every getter and
 * setter goes. The defaults are the member initializers of the state, so reset() needs only a
 * newly built state to bring them back. Values are stored as given, and setting one does not
 * adjust the others.
 */
#include "NQFoundation/device/NQDevice.h"

#include "NQFoundation/threading/NQGuardedSlot.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

// "es_UY.UTF-8@euro" names the locale "es_UY"; "C" and "POSIX" name none.
std::string localeFromEnvironment() {
    // Listed by precedence. An empty variable counts as unset, and one that names no locale does
    // not end the search: LC_ALL=C with LANG=es_UY.UTF-8 gives "es_UY".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        std::string_view name(value);
        // Without a codeset or modifier the search gives npos and the whole name is kept.
        // "C.UTF-8" is cut to "C" and then skipped.
        name = name.substr(0, name.find_first_of(".@"));
        if (!name.empty() && name != "C" && name != "POSIX") {
            return std::string(name);
        }
    }
    return "en_US";
}

// The language tag of a locale identifier: "es_UY" gives "es-UY".
std::string languageTag(std::string identifier) {
    // Replaces each underscore, not just the first: "zh_Hant_TW" gives "zh-Hant-TW".
    for (char& c : identifier) {
        if (c == '_') {
            c = '-';
        }
    }
    return identifier;
}

struct DeviceState {
    NQDeviceKind kind = NQDeviceKind::Phone;
    std::string systemVersion = "17.0";
    // Empty until a host sets a name; until then modelName() derives the word from the kind, so it
    // follows setKind().
    std::optional<std::string> modelName;
    std::string systemName = "iOS";
    NQScreenSize screenSize{390, 844};
    double screenScale = 3;
    NQContentSizeCategory contentSizeCategory = NQContentSizeCategory::Large;
    bool dark = false;
    std::string localeIdentifier = localeFromEnvironment();
    // Reads localeIdentifier, so it must stay declared after it. The link holds only at
    // construction: setLocaleIdentifier() leaves the languages as they are.
    std::vector<std::string> preferredLanguages{languageTag(localeIdentifier)};
};

NQGuardedSlot<DeviceState>& device() {
    // Made on first use, so the slot can also be reached while other static objects are being
    // initialized.
    static NQGuardedSlot<DeviceState> instance;
    return instance;
}

} // namespace

NQDeviceKind NQDevice::kind() {
    return device().with([](const DeviceState& s) { return s.kind; });
}

void NQDevice::setKind(NQDeviceKind kind) {
    device().with([&](DeviceState& s) { s.kind = kind; });
}

std::string NQDevice::modelName() {
    // The return type is spelled out because the branches return a std::string and string
    // literals, which would not deduce to one type.
    return device().with([](const DeviceState& s) -> std::string {
        // A name that was set wins over the kind, even an empty one.
        if (s.modelName) {
            return *s.modelName;
        }
        switch (s.kind) {
        case NQDeviceKind::Phone:
            return "iPhone";
        case NQDeviceKind::Tablet:
            return "iPad";
        case NQDeviceKind::Other:
            break;
        }
        return "Computer";
    });
}

void NQDevice::setModelName(std::string name) {
    device().with([&](DeviceState& s) { s.modelName = std::move(name); });
}

std::string NQDevice::systemName() {
    return device().with([](const DeviceState& s) { return s.systemName; });
}

void NQDevice::setSystemName(std::string name) {
    device().with([&](DeviceState& s) { s.systemName = std::move(name); });
}

std::string NQDevice::systemVersion() {
    return device().with([](const DeviceState& s) { return s.systemVersion; });
}

void NQDevice::setSystemVersion(std::string version) {
    device().with([&](DeviceState& s) { s.systemVersion = std::move(version); });
}

NQScreenSize NQDevice::screenSize() {
    return device().with([](const DeviceState& s) { return s.screenSize; });
}

void NQDevice::setScreenSize(NQScreenSize size) {
    device().with([&](DeviceState& s) { s.screenSize = size; });
}

double NQDevice::screenScale() {
    return device().with([](const DeviceState& s) { return s.screenScale; });
}

void NQDevice::setScreenScale(double scale) {
    device().with([&](DeviceState& s) { s.screenScale = scale; });
}

NQContentSizeCategory NQDevice::preferredContentSizeCategory() {
    return device().with([](const DeviceState& s) { return s.contentSizeCategory; });
}

void NQDevice::setPreferredContentSizeCategory(NQContentSizeCategory category) {
    device().with([&](DeviceState& s) { s.contentSizeCategory = category; });
}

bool NQDevice::isDarkAppearance() {
    return device().with([](const DeviceState& s) { return s.dark; });
}

void NQDevice::setDarkAppearance(bool dark) {
    device().with([&](DeviceState& s) { s.dark = dark; });
}

std::vector<std::string> NQDevice::preferredLanguages() {
    // The lambda returns a copy, so no reference to the guarded list leaves the slot.
    return device().with([](const DeviceState& s) { return s.preferredLanguages; });
}

void NQDevice::setPreferredLanguages(std::vector<std::string> languages) {
    device().with([&](DeviceState& s) { s.preferredLanguages = std::move(languages); });
}

std::string NQDevice::localeIdentifier() {
    return device().with([](const DeviceState& s) { return s.localeIdentifier; });
}

void NQDevice::setLocaleIdentifier(std::string identifier) {
    device().with([&](DeviceState& s) { s.localeIdentifier = std::move(identifier); });
}

void NQDevice::reset() {
    // The new state is built before set() is entered and reads the locale variables again, so it
    // reflects the environment as it is now.
    device().set(DeviceState());
}

// Size and scale are read in separate accesses, so a host changing both at the same time may be
// seen halfway.
NQScreenSize NQMainScreenSize() { return NQDevice::screenSize(); }

double NQMainScreenScale() { return NQDevice::screenScale(); }
