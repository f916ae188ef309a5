#pragma once

#include "NQFoundation/core/NQResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
};
