/*
 * Checks that a font file's family can be looked up once the file is registered, and that a file
 * holding no font is refused with an error.
 */
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/fonts/NQFontRegistry.h"
#include "fonts/NQTestFonts.h"

#include <gtest/gtest.h>

namespace {

TEST(NQFontRegistry, ARegisteredFontFileIsFoundByItsFamily) {
    auto folder = NQTemporaryFolder::create("nq-fonts");
    ASSERT_TRUE(folder);
    auto file = nqtest::writeFile(folder->path() / "field.ttf", nqtest::renamedFontBytes("NQRegSansXY"));
    EXPECT_EQ(NQFontRegistry::familyNamesOfFontFile(file), (std::vector<std::string>{"NQRegSansXY"}));
    // Reading the family names must not register the file as a side effect.
    EXPECT_EQ(NQFontRegistry::fileOfFontFamily("NQRegSansXY"), std::nullopt);

    // The function returns an error if there is one, so false means success.
    EXPECT_FALSE(NQFontRegistry::registerFontFile(file));
    EXPECT_EQ(NQFontRegistry::fileOfFontFamily("NQRegSansXY"), file);
}

TEST(NQFontRegistry, AFileWithoutAFontIsRefused) {
    auto folder = NQTemporaryFolder::create("nq-fonts");
    ASSERT_TRUE(folder);
    // The contents decide, not the extension: this is text under a .ttf name.
    auto file = nqtest::writeFile(folder->path() / "not-a-font.ttf", "<html>404</html>");
    EXPECT_TRUE(NQFontRegistry::familyNamesOfFontFile(file).empty());
    std::optional<NQError> error = NQFontRegistry::registerFontFile(file);
    ASSERT_TRUE(error);
    EXPECT_NE(error->description().find("holds no font"), std::string::npos);
    EXPECT_TRUE(NQFontRegistry::familyNamesOfFontFile(folder->path() / "missing.ttf").empty());
}

} // namespace
