#pragma once

#include "NQFoundation/fonts/NQFontRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        for (std::size_t at = bytes.find(what); at != std::string::npos;
             at = bytes.find(what, at + with.size())) {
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

// The bytes of a font file with its names rewritten: every text of its name
// table with each replacement made, of any length. The new table goes at the
// end of the file and the table directory points to it (font readers do not
// check the tables' checksums).
inline std::string fontBytesWithNames(const std::filesystem::path& original,
                                      const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::ifstream file(original, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto read16 = [&bytes](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes.at(at)) << 8 |
                                     static_cast<unsigned char>(bytes.at(at + 1)));
    };
    const auto read32 = [&read16](std::size_t at) { return read16(at) << 16 | read16(at + 2); };
    const auto put16 = [](std::string& out, unsigned value) {
        out += static_cast<char>(value >> 8 & 0xFF);
        out += static_cast<char>(value & 0xFF);
    };
    std::size_t directory = 0;
    for (unsigned table = 0, count = read16(4); table < count; ++table) {
        if (bytes.compare(12 + 16 * table, 4, "name") == 0) {
            directory = 12 + 16 * table;
        }
    }
    EXPECT_NE(directory, 0u) << original;
    const std::size_t name = read32(directory + 8);
    const unsigned records = read16(name + 2);
    const std::size_t storage = name + read16(name + 4);
    std::string table;
    std::string texts;
    put16(table, 0);
    put16(table, records);
    put16(table, 6 + 12 * records);
    for (unsigned record = 0; record < records; ++record) {
        const std::size_t at = name + 6 + 12 * record;
        const unsigned platform = read16(at);
        std::string text = bytes.substr(storage + read16(at + 10), read16(at + 8));
        // Windows and Unicode records hold UTF-16BE, Macintosh ones single bytes.
        const bool wide = platform != 1;
        std::string plain;
        for (std::size_t i = wide ? 1 : 0; i < text.size(); i += wide ? 2 : 1) {
            plain += text[i];
        }
        for (const auto& [from, to] : replacements) {
            for (std::size_t found = plain.find(from); found != std::string::npos;
                 found = plain.find(from, found + to.size())) {
                plain.replace(found, from.size(), to);
            }
        }
        text.clear();
        for (char c : plain) {
            if (wide) {
                text += '\0';
            }
            text += c;
        }
        for (std::size_t field = 0; field < 8; field += 2) {
            put16(table, read16(at + field));
        }
        put16(table, static_cast<unsigned>(text.size()));
        put16(table, static_cast<unsigned>(texts.size()));
        texts += text;
    }
    table += texts;
    while (bytes.size() % 4) {
        bytes += '\0';
    }
    const std::size_t offset = bytes.size();
    bytes += table;
    for (int shift = 24, index = 0; shift >= 0; shift -= 8, ++index) {
        bytes[directory + 8 + index] = static_cast<char>(offset >> shift & 0xFF);
        bytes[directory + 12 + index] = static_cast<char>(table.size() >> shift & 0xFF);
    }
    return bytes;
}

inline std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace nqtest
