#include "NQFoundation/fonts/NQFontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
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

const FcChar8* fileName(const std::filesystem::path& file) {
    return reinterpret_cast<const FcChar8*>(file.c_str());
}

// The faces listed since the last registration (guarded by fontconfigMutex).
std::shared_ptr<const std::vector<NQFontFace>>& listedFaces() {
    static std::shared_ptr<const std::vector<NQFontFace>> faces;
    return faces;
}

std::vector<std::string> stringsOf(FcPattern* pattern, const char* object) {
    std::vector<std::string> strings;
    FcChar8* text = nullptr;
    for (int index = 0; FcPatternGetString(pattern, object, index, &text) == FcResultMatch; ++index) {
        strings.emplace_back(reinterpret_cast<const char*>(text));
    }
    return strings;
}

std::vector<NQFontFace> listFaces() {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* properties =
        FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    FcFontSet* fonts = FcFontList(configuration(), pattern, properties);
    std::vector<NQFontFace> faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        std::vector<std::string> postScriptNames = stringsOf(font, FC_POSTSCRIPT_NAME);
        NQFontFace face;
        face.families = stringsOf(font, FC_FAMILY);
        if (postScriptNames.empty() || face.families.empty()) {
            continue;
        }
        face.postScriptName = std::move(postScriptNames.front());
        face.fullNames = stringsOf(font, FC_FULLNAME);
        int value = 0;
        if (FcPatternGetInteger(font, FC_WEIGHT, 0, &value) == FcResultMatch) {
            face.weight = FcWeightToOpenType(value);
        }
        face.italic =
            FcPatternGetInteger(font, FC_SLANT, 0, &value) == FcResultMatch && value != FC_SLANT_ROMAN;
        if (FcPatternGetInteger(font, FC_WIDTH, 0, &value) == FcResultMatch) {
            face.width = value;
        }
        faces.push_back(std::move(face));
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    std::sort(faces.begin(), faces.end(),
              [](const NQFontFace& a, const NQFontFace& b) { return a.postScriptName < b.postScriptName; });
    return faces;
}

std::optional<NQFontFile> fileOfPattern(FcPattern* font) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !path) {
        return std::nullopt;
    }
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return NQFontFile{std::filesystem::path(reinterpret_cast<const char*>(path)), index};
}

std::optional<NQFontFile> fileOfPostScriptName(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(configuration(), pattern, properties);
    std::optional<NQFontFile> found;
    if (fonts && fonts->nfont > 0) {
        found = fileOfPattern(fonts->fonts[0]);
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

std::vector<std::string> NQFontRegistry::familyNamesOfFontFile(const std::filesystem::path& file) {
    std::vector<std::string> families;
    std::scoped_lock lock(fontconfigMutex());
    configuration();
    int count = 0;
    for (int index = 0; index == 0 || index < count; ++index) {
        FcPattern* pattern =
            FcFreeTypeQuery(fileName(file), static_cast<unsigned int>(index), nullptr, &count);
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
        return NQError::defaultNQErrorWithDeveloperDescription("Could not register the font file '" +
                                                               file.string() + "'.");
    }
    listedFaces().reset();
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

std::optional<NQFontFile> NQFontRegistry::fileOfFont(const std::optional<std::string>& postScriptName,
                                                     const std::optional<std::string>& family, double weight,
                                                     bool italic) {
    std::scoped_lock lock(fontconfigMutex());
    if (postScriptName) {
        if (auto found = fileOfPostScriptName(*postScriptName)) {
            return found;
        }
    }
    FcPattern* pattern = FcPatternCreate();
    const std::string familyName = family.value_or("sans-serif");
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, static_cast<int>(FcWeightFromOpenTypeDouble(weight)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(configuration(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(configuration(), pattern, &result);
    std::optional<NQFontFile> found;
    if (match) {
        found = fileOfPattern(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

std::shared_ptr<const std::vector<NQFontFace>> NQFontRegistry::faces() {
    std::scoped_lock lock(fontconfigMutex());
    if (!listedFaces()) {
        listedFaces() = std::make_shared<const std::vector<NQFontFace>>(listFaces());
    }
    return listedFaces();
}

std::optional<std::string> NQFontRegistry::systemFontFamily() {
    std::scoped_lock lock(fontconfigMutex());
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(configuration(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(configuration(), pattern, &result);
    std::optional<std::string> family;
    if (match) {
        std::vector<std::string> families = stringsOf(match, FC_FAMILY);
        if (!families.empty()) {
            family = std::move(families.front());
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}
