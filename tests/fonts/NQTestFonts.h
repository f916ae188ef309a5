#pragma once

#include "NQFoundation/fonts/NQFontRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace nqtest {

// The bytes of a real font file whose family is renamed to `family` (a name
// as long as the original's, "DejaVu Sans"), so that no installed font has it.
inline std::string renamedFontBytes(std::string_view family) {
    std::string bytes;
    std::optional<std::filesystem::path> original = NQFontRegistry::fileOfFontFamily("DejaVu Sans");
    EXPECT_TRUE(original) << "scripts/install-deps installs fonts-dejavu-core";
    if (!original) {
        return bytes;
    }
    std::ifstream file(*original, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const std::string from = "DejaVu Sans";
    EXPECT_EQ(family.size(), from.size());
    // The name table holds the family in single bytes and in UTF-16BE.
    auto replaceAll = [&bytes](const std::string& what, const std::string& with) {
        for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + with.size())) {
            bytes.replace(at, what.size(), with);
        }
    };
    auto utf16 = [](std::string_view text) {
        std::string wide;
        for (char c : text) {
            wide += '\0';
            wide += c;
        }
        return wide;
    };
    replaceAll(from, std::string(family));
    replaceAll(utf16(from), utf16(family));
    return bytes;
}

inline std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace nqtest
