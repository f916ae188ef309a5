/*
 * Collects the values that describe the client from the device, the locale, the current models and
 * the keychain. deviceUUID() first runs a keychain migration, unless isZMWApp() holds, then reads
 * the identifier and makes one only if the read succeeds and finds nothing. The migration's
 * progress is kept twice: as a level entry in the keychain for later processes, and in one
 * mutex-guarded struct for this process. deviceLanguage() builds its list afresh on each call, and
 * the platform and version strings are empty when no application model is current.
 */
#include "NQObjectsModel/application/NQClientInformation.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/keychain/NQKeyChainStore.h"
#include "NQFoundation/locale/NQLocale.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQFoundation/uuid/NQUUID.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>
#include <vector>

namespace {

// The process's migration level: 0 until the keychain migration settled.
struct Migration {
    // Guards the level and is held for the whole migration, so a second thread waits for the
    // outcome instead of moving the same entries at the same time.
    std::mutex mutex;
    // 1 means the legacy entry is dealt with but the rewrite failed, 2 that both steps are done;
    // any non-zero value counts as settled in this process.
    uint16_t level = 0;
};

// The function-local static is built on first use, and only once even when several threads call at
// the same time.
Migration& migration() {
    static Migration instance;
    return instance;
}

// Passed when the level entry is read and written; the identifier itself is read and written
// without these attributes.
const NQValue& compatibilityAttributes() {
    static const NQValue attributes = NQValue::dictionary(
        {{NQKeyChainStoreAccessibleAttribute, NQValue::string(NQKeyChainStoreAccessibleAlways)}});
    return attributes;
}

std::string privateKey(std::string_view key) { return NQKeyChainStore::simulatorPrivateAccessGroupKeyFor(key); }

// Accepts only a whole decimal number that fits 16 bits: "2" gives 2, while "", "2x", "-1" and
// "70000" give none. The caller turns none into level 0, which runs the migration from its first
// step.
std::optional<uint16_t> levelFromText(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// Moves the identifier of earlier versions into "deviceinfo" and writes the
// found identifier again, once per process (see deviceUUID).
void migrateDeviceIdentifier() {
    Migration& state = migration();
    std::scoped_lock lock(state.mutex);
    // Checked again under the lock, because another thread may have settled the migration since
    // deviceUUID() looked.
    if (state.level != 0) {
        return;
    }
    auto store = NQKeyChainStore::defaultStore();
    const std::string_view service = NQClientInformation::deviceInfoService;
    const std::string levelKey = privateKey(NQClientInformation::compatibilityVersionKey);
    auto stored = store->stringForKey(levelKey, service, std::nullopt, compatibilityAttributes());
    // The outer optional is empty when the read failed, the inner one when no level is stored.
    // After a failed read the level stays 0, so the next deviceUUID() call tries again.
    if (!stored) {
        return;
    }
    // A level found settles the migration for this process, whatever the
    // steps below achieve; a failed rewrite is tried again by the next process.
    const uint16_t storedLevel = *stored ? levelFromText(**stored).value_or(0) : 0;
    state.level = storedLevel;
    if (storedLevel >= 2) {
        return;
    }
    // Stays true at stored level 1, where an earlier run has dealt with the legacy entry and only
    // the rewrite remains.
    bool legacyMoved = true;
    if (storedLevel == 0) {
        auto legacy = store->stringForKey(NQClientInformation::deviceUUIDKey,
                                          NQClientInformation::legacyDeviceInfoService, std::nullopt);
        if (!legacy) {
            legacyMoved = false;
        } else if (*legacy) {
            // setString answers an error when it fails. The legacy entry is removed only after the
            // copy is written, so a failed write leaves the identifier in its old place and the
            // move can be repeated.
            if (store->setString(**legacy, privateKey(NQClientInformation::deviceUUIDKey), service, std::nullopt)) {
                legacyMoved = false;
            } else {
                store->removeItemForKey(NQClientInformation::deviceUUIDKey,
                                        NQClientInformation::legacyDeviceInfoService);
            }
        }
    }
    uint16_t newLevel = 0;
    if (legacyMoved) {
        bool failed = false;
        // The private form of the key is tried first, and only the first entry found is rewritten,
        // under its own key. Finding neither is no failure, so a device without an identifier also
        // reaches level 2.
        for (const std::string& key :
             {privateKey(NQClientInformation::deviceUUIDKey), std::string(NQClientInformation::deviceUUIDKey)}) {
            auto found = store->stringForKey(key, service, std::nullopt);
            if (!found) {
                failed = true;
                break;
            }
            if (*found) {
                failed = store->setString(**found, key, service, std::nullopt).has_value();
                break;
            }
        }
        newLevel = failed ? 1 : 2;
    }
    // Only a rise is recorded. From 0, a failed rewrite stores "1"; from 1, a success stores "2"
    // while the process level stays 1, which already counts as settled. A failed legacy move
    // leaves newLevel at 0, so nothing is recorded and a later call starts again.
    if (newLevel > storedLevel) {
        store->setString(std::to_string(newLevel), levelKey, service, std::nullopt, compatibilityAttributes());
        if (state.level == 0) {
            state.level = newLevel;
        }
    }
}

std::shared_ptr<NQApplicationModel> currentApplicationModel() { return NQApplicationModel::currentModel(); }

// Keeps empty pieces and gives at least one piece even for an empty text; "zh-Hans-CN" gives "zh",
// "Hans" and "CN".
std::vector<std::string> splitAtHyphens(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('-', start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// A tag already in the list keeps its place instead of moving to the front.
void insertAtFrontUnlessPresent(std::vector<std::string>& list, std::string tag) {
    if (std::ranges::find(list, tag) == list.end()) {
        list.insert(list.begin(), std::move(tag));
    }
}

} // namespace

std::optional<std::string> NQClientInformation::deviceUUID() {
    std::shared_ptr<NQModel> model = NQModel::currentModel();
    if (!model) {
        return std::nullopt;
    }
    if (!NQUtilities::isZMWApp()) {
        bool settled = false;
        {
            // This lock must end before migrateDeviceIdentifier() runs, since that takes the same
            // non-recursive mutex.
            std::scoped_lock lock(migration().mutex);
            settled = migration().level != 0;
        }
        if (!settled) {
            migrateDeviceIdentifier();
        }
    }
    constexpr std::array bothForms = {NQSecureDataSharing::Private, NQSecureDataSharing::Shared};
    auto found = model->secureDataForKeySharedTypes(deviceUUIDKey, deviceInfoService, bothForms);
    // A failed read must not lead to a new identifier, which could displace one the keychain still
    // holds.
    if (!found) {
        return std::nullopt;
    }
    if (*found) {
        return *found;
    }
    std::string identifier = NQUUID::random().UUIDString();
    model->setSecureData(identifier, deviceUUIDKey, deviceInfoService, NQSecureDataSharing::Shared);
    return identifier;
}

std::string NQClientInformation::osName() {
    const std::string model = NQDevice::modelName();
    for (std::string_view word : {"iPhone", "iPad", "iPod"}) {
        if (model.starts_with(word)) {
            return std::string(word);
        }
    }
    return NQDevice::systemName();
}

std::string NQClientInformation::osVersion() { return NQDevice::systemVersion(); }

// With locale language "en" and region "US", the list starts as "en-US", "en". A first preferred
// "zh-Hans-CN" then gives "zh-Hans-CN, zh-CN, en-US, en", and "en-GB" gives "en-GB, en-US, en".
std::string NQClientInformation::deviceLanguage() {
    const NQLocale locale = NQLocale::currentLocale();
    const std::optional<std::string>& language = locale.languageCode();
    const std::optional<std::string>& region = locale.countryCode();
    std::vector<std::string> list;
    if (language) {
        if (region) {
            list.push_back(*language + "-" + *region);
        }
        list.push_back(*language);
    }
    std::vector<std::string> preferred = NQLocale::preferredLanguages();
    if (!preferred.empty()) {
        const std::string& tag = preferred.front();
        std::vector<std::string> pieces = splitAtHyphens(tag);
        if (!pieces.empty()) {
            std::optional<std::string> p;
            if (pieces.front().size() == 2 && pieces.front() != language) {
                p = pieces.front();
            }
            std::optional<std::string> r;
            // The first two-letter piece after the language is taken as the region, which skips a
            // script piece such as "Hans".
            auto twoLetters = std::find_if(pieces.begin() + 1, pieces.end(), [](const std::string& piece) {
                return piece.size() == 2;
            });
            if (twoLetters != pieces.end() && *twoLetters != region) {
                r = *twoLetters;
            }
            if (p) {
                // A preferred language without a region of its own borrows the locale's: "fr" in
                // region "US" adds "fr-US", and the full tag "fr" then goes before it.
                insertAtFrontUnlessPresent(list, r ? *p + "-" + *r : region ? *p + "-" + *region : *p);
            } else if (language && r) {
                insertAtFrontUnlessPresent(list, *language + "-" + *r);
            }
            insertAtFrontUnlessPresent(list, tag);
        }
    }
    std::string joined;
    for (const std::string& item : list) {
        joined += joined.empty() ? item : ", " + item;
    }
    return joined;
}

std::string NQClientInformation::platformName() {
    auto model = currentApplicationModel();
    return model ? model->applicationPlatformName() : std::string();
}

std::string NQClientInformation::appID() {
    auto model = currentApplicationModel();
    std::string identifier = model ? model->applicationEntryPointIdentifier() : std::string();
    if (identifier.empty() && !NQUtilities::isZMW()) {
        auto bundle = NQBundle::mainBundle();
        identifier = bundle ? bundle->bundleIdentifier().value_or("") : "";
    }
    return identifier;
}

std::string NQClientInformation::appVersionCode() {
    auto model = currentApplicationModel();
    return model ? model->applicationEntryPointVersionCode() : std::string();
}

std::string NQClientInformation::appVersionName() {
    auto model = currentApplicationModel();
    return model ? model->applicationEntryPointVersionName() : std::string();
}

std::string NQClientInformation::installationUUID() {
    std::shared_ptr<NQModel> model = NQModel::currentModel();
    if (!model) {
        return NQUUID::random().UUIDString();
    }
    if (auto stored = model->getUserDataForKey(installationUUIDKey).asString()) {
        return std::string(*stored);
    }
    std::string identifier = NQUUID::random().UUIDString();
    model->setUserData(NQValue::string(identifier), installationUUIDKey);
    return identifier;
}

// Clears only the process's level; the level entry in the keychain stays and is read again by the
// next migration.
void NQClientInformation::resetMigrationForTesting() {
    std::scoped_lock lock(migration().mutex);
    migration().level = 0;
}
