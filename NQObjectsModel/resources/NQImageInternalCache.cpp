/*
 * Finds or creates a local file for an image's internal name and remembers the answer under that
 * name. A GIF is taken from the bundle or copied from a data asset; other images are first written
 * out from the asset catalogue, then looked for among the bundle's files at falling scales. The
 * folder URL and the answers live in one shared state behind a recursive lock, which a lookup
 * holds from start to end. The first lookup clears the cache folder before it writes anything
 * there.
 */
#include "NQObjectsModel/resources/NQImageInternalCache.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/files/NQTemporaryFiles.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "NQObjectsModel/resources/NQImage.h"
#include "NQObjectsModel/resources/NQPlatformImage+NQObjectsModel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace {

// The mutex is recursive because a lookup holding it asks for the cache folder, which locks it
// again on the same thread. In the answers, a key with an empty value means "no file", while a
// missing key means "not looked up yet".
struct CacheState {
    std::recursive_mutex mutex;
    std::optional<NQURL> directoryURL;
    // Absent until the first lookup of the process.
    std::optional<std::unordered_map<std::string, std::optional<NQURL>>> answers;
};

// A function-local static is built on first use, once even when several threads arrive together.
CacheState& cacheState() {
    static CacheState state;
    return state;
}

std::filesystem::path cacheDirectory() {
    return NQImageInternalCache::imageInternalCacheDirectoryURL().path();
}

struct NameParts {
    std::string base;
    std::optional<std::string> extension;
};

// "photo.png" gives "photo" and "png". A name whose last dot comes first or last, such as ".png"
// or "photo.", stays whole with no extension.
NameParts splitFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        return {std::string(name), std::nullopt};
    }
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

// Writes the bytes to the file of that name in the cache folder (made first);
// the name must be one safe path segment.
std::optional<NQURL> writeToCacheDirectory(std::string_view fileName, std::span<const uint8_t> bytes) {
    const std::filesystem::path directory = cacheDirectory();
    std::error_code ignored;
    // The error can be ignored: if the folder is really not there, the write below fails and the
    // answer is none.
    std::filesystem::create_directories(directory, ignored);
    const auto path = NQSafePath::pathByAppendingSegment(directory, fileName);
    if (!path || !NQFiles::writeDataAtomically(*path, bytes)) {
        return std::nullopt;
    }
    return NQURL::fileURLWithPath(*path);
}

// "@2.0x" for scale 2: the scale with its fraction; empty below 2.
std::string cacheFileScaleSuffix(double scale) {
    // The negated comparison also turns NaN away.
    if (!(scale >= 2) || !std::isfinite(scale)) {
        return {};
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), scale);
    std::string text(buffer.data(), result.ec == std::errc() ? result.ptr : buffer.data());
    // to_chars writes 2 as "2", which needs the ".0" added; 2.5 already has its point, and a text
    // with an exponent is left as it is.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return "@" + text + "x";
}

std::optional<NQURL> bundleResource(const NQBundle& bundle, std::string_view name,
                                    std::string_view extension) {
    const auto path = bundle.pathForResource(name, extension);
    return path ? std::optional<NQURL>(NQURL::fileURLWithPath(*path)) : std::nullopt;
}

std::optional<NQURL> gifFileURL(const NameParts& parts, std::string_view internalName) {
    const auto bundle = NQBundle::mainBundle();
    if (!bundle) {
        return std::nullopt;
    }
    // A bundle file is used in place; only a data asset has to be copied to the cache folder,
    // under the full internal name.
    if (auto resource = bundleResource(*bundle, parts.base, "gif")) {
        return resource;
    }
    const auto asset = NQPlatformImage::dataAssetNamed(parts.base, *bundle);
    return asset ? writeToCacheDirectory(internalName, *asset) : std::nullopt;
}

// The bundle resource of the internal name written for scale 3 or 2 (each
// only up to the screen's scale), else of the name itself. The names come from
// the internal name already read: asking the image again could wait for the
// main thread (its current variant gone stale meanwhile) while this thread
// holds the lock that a lookup on the main thread is waiting for.
std::optional<NQURL> stillImageFileURL(const NameParts& parts, const std::string& internalName) {
    // The asset catalogue goes first; the bundle's files are searched only when nothing could be
    // written from it.
    if (auto written = NQImageInternalCache::writeInternalImageFile(internalName, parts.extension)) {
        return written;
    }
    const auto bundle = NQBundle::mainBundle();
    if (!bundle) {
        return std::nullopt;
    }
    const double screenScale = NQMainScreenScale();
    std::optional<NQURL> resource;
    auto scaledName = [&](double scale) {
        return NQImage::nameWithScaleSuffix(
            internalName, NQImage::scaleSuffix(scale, NQImage::ScaleSuffixInfo::Kind::native));
    };
    if (screenScale > 2) {
        resource = bundleResource(*bundle, scaledName(3), {});
    }
    if (!resource && screenScale > 1) {
        resource = bundleResource(*bundle, scaledName(2), {});
    }
    return resource ? resource : bundleResource(*bundle, internalName, {});
}

} // namespace

NQURL NQImageInternalCache::imageInternalCacheDirectoryURL() {
    CacheState& state = cacheState();
    std::scoped_lock lock(state.mutex);
    if (!state.directoryURL) {
        state.directoryURL =
            NQURL::fileURLWithPath(NQTemporaryFiles::temporaryDirectory() / cacheDirectoryName, true);
    }
    return *state.directoryURL;
}

std::optional<NQURL> NQImageInternalCache::internalImageFileURL(const NQImage& image) {
    // Read before the lock is taken, because reading the name may wait for the main thread, which
    // may itself be waiting for this lock.
    const std::string internalName = image.internalName();
    if (internalName.empty()) {
        return std::nullopt;
    }
    CacheState& state = cacheState();
    std::scoped_lock lock(state.mutex);
    if (state.answers) {
        if (const auto found = state.answers->find(internalName); found != state.answers->end()) {
            return found->second;
        }
    } else {
        // Creating the map marks the first lookup as done, so the folder is cleared only once.
        // This has to happen before the search below, which may write a file there;
        // writeToCacheDirectory makes the folder again.
        state.answers.emplace();
        std::error_code ignored;
        std::filesystem::remove_all(cacheDirectory(), ignored);
    }
    const NameParts parts = splitFileName(internalName);
    const bool gif = parts.extension && NQString::lowercase(*parts.extension) == "gif";
    std::optional<NQURL> answer =
        gif ? gifFileURL(parts, internalName) : stillImageFileURL(parts, internalName);
    // A failed search is stored too, so a file that turns up later under this name is not noticed.
    // The lock has been held since the check above, so no other thread can have added the name
    // meanwhile.
    state.answers->emplace(internalName, answer);
    return answer;
}

std::optional<NQURL>
NQImageInternalCache::writeInternalImageFile(std::string_view internalName,
                                             std::optional<std::string_view> pathExtension) {
    // A direct call neither reads nor fills the remembered answers; the lock is taken only while
    // the folder's URL is read.
    const auto image = nqImageNamed(internalName);
    if (!image || !image->hasImageAsset()) {
        return std::nullopt;
    }
    const bool png = pathExtension && NQString::lowercase(*pathExtension) == "png";
    const auto data = nqNSDataWithPNGFormat(*image, png);
    if (!data) {
        return std::nullopt;
    }
    const std::string base = pathExtension ? splitFileName(internalName).base : std::string(internalName);
    const std::string fileName = base + cacheFileScaleSuffix(image->scale()) + (png ? ".png" : ".jpg");
    return writeToCacheDirectory(fileName, *data);
}

// Files already written stay on disk until the next lookup, which finds no answers and clears the
// folder.
void NQImageInternalCache::resetForTesting() {
    CacheState& state = cacheState();
    std::scoped_lock lock(state.mutex);
    state.directoryURL.reset();
    state.answers.reset();
}
