#pragma once

#include "NQFoundation/net/NQURL.h"

#include <optional>
#include <string>
#include <string_view>

class NQImage;

// Local files for internal images that have no embedded form: a resource
// file of the application bundle, a GIF data asset, or an image of the asset
// catalogue written out as PNG or JPEG into the cache folder
// "NQImageInternalCache" under the temporary directory. Every answer, also
// "no file", is remembered for the rest of the process; the first lookup of
// a process empties the cache folder that earlier runs filled. One
// process-wide recursive lock makes each lookup exclusive.
class NQImageInternalCache {
public:
    NQImageInternalCache() = delete;

    static constexpr std::string_view cacheDirectoryName = "NQImageInternalCache";

    // The cache folder as a directory URL, fixed on first use.
    static NQURL imageInternalCacheDirectoryURL();
    // The file of the image's internal name, or none (also for an empty internal name).
    static std::optional<NQURL> internalImageFileURL(const NQImage& image);
    // Writes the asset-catalogue image of the internal name into the cache
    // folder: PNG for the extension "png", else JPEG, named after the internal
    // name with "@<scale>x" for scales from 2 on. None when it is not an
    // asset-catalogue image or cannot be encoded or written.
    static std::optional<NQURL> writeInternalImageFile(std::string_view internalName,
                                                       std::optional<std::string_view> pathExtension);

    // Forgets the answers and the folder, so that the next lookup is again the
    // first of the process (for tests).
    static void resetForTesting();
};
