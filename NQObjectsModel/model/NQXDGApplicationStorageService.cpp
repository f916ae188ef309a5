/*
 * Answers where an application's documents, support files and caches live, as path strings under a
 * data folder and a caches folder. The public getters pick a base folder and hand it to
 * directory(), which appends the application's own segment when asked, creates the folders when
 * asked, and turns a failed creation into an absent result. That segment comes from
 * applicationFolderName(), computed afresh from the application at each call, so the service keeps
 * no state beyond its two base paths.
 */
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"

#include "NQFoundation/core/NQStableHash.h"
#include "NQFoundation/defaults/NQXDGDirectories.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

#include <cstdint>
#include <system_error>

namespace {

// Bounds the whole segment: at most 64 characters, the "-" and 16 digits, 81 in all.
constexpr std::size_t kMaxReadableLength = 64;

// Fills the text from its last digit back, four bits at a time, so leading zeros stay and the
// width is fixed: 0x2f gives "000000000000002f".
std::string hexadecimal(uint64_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int index = 15; index >= 0; --index) {
        text[static_cast<std::size_t>(index)] = digits[value & 0xF];
        value >>= 4;
    }
    return text;
}

// Explicit ASCII ranges, independent of the locale. "/" and "." fail, so a name can neither add a
// path level nor form "..", and so do the bytes of non-ASCII UTF-8 characters.
bool isReadableCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

NQXDGApplicationStorageService::NQXDGApplicationStorageService()
    : NQXDGApplicationStorageService(NQXDGDirectories::dataHome() / NQXDGDirectories::programFolderName(),
                                     NQXDGDirectories::cacheHome() / NQXDGDirectories::programFolderName()) {}

NQXDGApplicationStorageService::NQXDGApplicationStorageService(std::filesystem::path dataFolder,
                                                               std::filesystem::path cachesFolder)
    : _dataFolder(std::move(dataFolder)), _cachesFolder(std::move(cachesFolder)) {}

std::string
NQXDGApplicationStorageService::applicationFolderName(const std::shared_ptr<NQApplication>& application) {
    if (!application) {
        return "default";
    }
    std::shared_ptr<NQApplicationEntryPoint> entryPoint = application->appEntryPoint();
    // Names compare without regard to case, so they count lower-cased.
    std::string name = entryPoint ? NQString::lowercase(entryPoint->appEntryPointName()) : std::string();
    std::optional<NQURL> server = application->appServerBaseUrl();
    // The line breaks keep the three parts apart, and a missing part stays as an empty one. Any
    // change to this layout, or to the numbers of the entry-point types, changes the hash, and
    // applications then no longer find their existing folders.
    std::string identity =
        (server ? server->absoluteString() : std::string()) + "\n" +
        (entryPoint ? std::to_string(static_cast<int>(entryPoint->appEntryPointType())) : "") + "\n" + name;
    std::string readable;
    for (char c : name) {
        // Counts the characters kept, not those read: dropped ones don't use up the limit.
        if (readable.size() == kMaxReadableLength) {
            break;
        }
        if (isReadableCharacter(c)) {
            readable.push_back(c);
        }
    }
    // "My.App" gives "myapp-" and the digits. "MyApp" has the same readable part, but its identity
    // differs, so the hash tells the two apart. A name with no readable character gives
    // "application-" and the digits.
    return (readable.empty() ? std::string("application") : readable) + "-" +
           hexadecimal(NQStableHash().add(identity).value());
}

// forApplication, not a null application, decides whether a segment is appended: null with true
// gives the "default" folder, with false the base itself. Without createIfNeeded the path is
// answered whether or not it exists.
std::optional<std::string>
NQXDGApplicationStorageService::directory(const std::filesystem::path& base,
                                          const std::shared_ptr<NQApplication>& application,
                                          bool forApplication, bool createIfNeeded) const {
    std::filesystem::path folder = forApplication ? base / applicationFolderName(application) : base;
    if (createIfNeeded) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // The error is tested, not the call's result, which is also false when the folder already
        // exists.
        if (error) {
            return std::nullopt;
        }
    }
    return folder.string();
}

std::optional<std::string> NQXDGApplicationStorageService::applicationDocumentsDirectory() const {
    return directory(_dataFolder / "Documents", nullptr, false, true);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationDocumentsDirectoryForApplication(
    const std::shared_ptr<NQApplication>& application) const {
    return applicationDocumentsDirectoryForApplication(application, true);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationDocumentsDirectoryForApplication(
    const std::shared_ptr<NQApplication>& application, bool createIfNeeded) const {
    return directory(_dataFolder / "Documents", application, true, createIfNeeded);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationAppSupportDirectory() const {
    return directory(_dataFolder / "Application Support", nullptr, false, true);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationAppSupportDirectoryForApplication(
    const std::shared_ptr<NQApplication>& application) const {
    return applicationAppSupportDirectoryForApplication(application, true);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationAppSupportDirectoryForApplication(
    const std::shared_ptr<NQApplication>& application, bool createIfNeeded) const {
    return directory(_dataFolder / "Application Support", application, true, createIfNeeded);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationCachesDirectory() const {
    // Caches have no subfolder of their own, so the applications' folders lie directly inside the
    // one answered here.
    return directory(_cachesFolder, nullptr, false, true);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationCachesDirectoryForApplication(
    const std::shared_ptr<NQApplication>& application) const {
    return applicationCachesDirectoryForApplication(application, true);
}

std::optional<std::string> NQXDGApplicationStorageService::applicationCachesDirectoryForApplication(
    const std::shared_ptr<NQApplication>& application, bool createIfNeeded) const {
    return directory(_cachesFolder, application, true, createIfNeeded);
}
