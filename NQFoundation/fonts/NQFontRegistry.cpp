#include "NQFoundation/fonts/NQFontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <mutex>

namespace {

// fontconfig's current configuration is shared: changes and lookups take turns.
std::mutex& fontconfigMutex() {
    static std::mutex mutex;
    return mutex;
}

FcConfig* configuration() {
    static FcConfig* config = [] {
        FcInit();
        // fontconfig's caches go with the process: released at exit, not reported as leaks.
        std::atexit([] { FcFini(); });
        return FcConfigGetCurrent();
    }();
    return config;
}

const FcChar8* fileName(const std::filesystem::path& file) { return reinterpret_cast<const FcChar8*>(file.c_str()); }

} // namespace

std::vector<std::string> NQFontRegistry::familyNamesOfFontFile(const std::filesystem::path& file) {
    std::vector<std::string> families;
    std::scoped_lock lock(fontconfigMutex());
    configuration();
    int count = 0;
    for (int index = 0; index == 0 || index < count; ++index) {
        FcPattern* pattern = FcFreeTypeQuery(fileName(file), static_cast<unsigned int>(index), nullptr, &count);
        if (!pattern) {
            break;
        }
        FcChar8* family = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family) {
            families.emplace_back(reinterpret_cast<const char*>(family));
        }
        FcPatternDestroy(pattern);
    }
    return families;
}

std::optional<NQError> NQFontRegistry::registerFontFile(const std::filesystem::path& file) {
    if (familyNamesOfFontFile(file).empty()) {
        return NQError::defaultNQErrorWithDeveloperDescription("The file '" + file.string() +
                                                               "' holds no font that can be registered.");
    }
    std::scoped_lock lock(fontconfigMutex());
    if (!FcConfigAppFontAddFile(configuration(), fileName(file))) {
        return NQError::defaultNQErrorWithDeveloperDescription("Could not register the font file '" + file.string() +
                                                               "'.");
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> NQFontRegistry::fileOfFontFamily(std::string_view family) {
    const std::string name(family);
    std::scoped_lock lock(fontconfigMutex());
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(configuration(), pattern, properties);
    std::optional<std::filesystem::path> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path) {
            found = std::filesystem::path(reinterpret_cast<const char*>(path));
        }
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}
