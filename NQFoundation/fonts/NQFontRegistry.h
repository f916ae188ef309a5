#pragma once

#include "NQFoundation/core/NQResult.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One face of a font the process can use, as fontconfig describes it.
struct NQFontFace {
    std::string postScriptName;
    std::vector<std::string> fullNames;
    // The first is the face's own family; others are families it also belongs to.
    std::vector<std::string> families;
    double weight = 400; // on the OpenType scale: 400 regular, 700 bold
    bool italic = false; // italic or oblique
    double width = 100;  // percent of the normal width
};

// Where a face lies: its font file and the face's index in it.
struct NQFontFile {
    std::filesystem::path path;
    int index = 0;

    bool operator==(const NQFontFile&) const = default;
};

// The fonts the process can use: the installed ones and the font files the
// application registers (downloaded custom fonts), through fontconfig. Safe
// from any thread.
class NQFontRegistry {
public:
    NQFontRegistry() = delete;

    // Makes the fonts of the file available to font lookups of this process;
    // an error when the file holds no font fontconfig can read.
    static std::optional<NQError> registerFontFile(const std::filesystem::path& file);
    // The family names of the fonts in the file; empty when it holds none.
    static std::vector<std::string> familyNamesOfFontFile(const std::filesystem::path& file);
    // The file of a font of that family that a lookup finds, among the
    // installed and the registered fonts; none when no font of that family is known.
    static std::optional<std::filesystem::path> fileOfFontFamily(std::string_view family);
    // The file of the face of that PostScript name; else the face that
    // fontconfig matches best to the family (the user interface's when none)
    // with the weight (OpenType scale) and slant. None without any font.
    static std::optional<NQFontFile> fileOfFont(const std::optional<std::string>& postScriptName,
                                                const std::optional<std::string>& family, double weight,
                                                bool italic);
    // Every face of the installed and the registered fonts, ordered by
    // PostScript name; listed once and again after each registration.
    static std::shared_ptr<const std::vector<NQFontFace>> faces();
    // The family that fontconfig gives the user interface ("sans-serif"); none without any font.
    static std::optional<std::string> systemFontFamily();
};
