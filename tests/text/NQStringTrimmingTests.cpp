/*
 * Checks trim, ltrim and rtrim against one shared table, so a row fixes all three results for the
 * same input, from plain spaces to Unicode white space and ill-formed bytes.
 */
#include "NQFoundation/text/NQString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NQStringTrimming, RemovesUnicodeWhiteSpaceAtEitherEnd) {
    const struct {
        std::string text;
        std::string trimmed;
        std::string leftTrimmed;
        std::string rightTrimmed;
    } cases[] = {
        {"  Save ", "Save", "Save ", "  Save"},
        {"Save", "Save", "Save", "Save"},
        {"\t\r\nSave\n", "Save", "Save\n", "\t\r\nSave"},
        {"\xC2\xA0Guardar\xE2\x80\x83", "Guardar", "Guardar\xE2\x80\x83", "\xC2\xA0Guardar"}, // no-break, em space
        {"a b", "a b", "a b", "a b"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {" \xFF ", "\xFF", "\xFF ", " \xFF"},
        {"\xE2\x80 x", "\xE2\x80 x", "\xE2\x80 x", "\xE2\x80 x"}, // a truncated sequence is no white space
    };
    for (const auto& c : cases) {
        // In the last row the left scan stops at the incomplete E2 80, so the space after it
        // counts as inner text and stays.
        EXPECT_EQ(NQString::trim(c.text), c.trimmed) << c.text;
        EXPECT_EQ(NQString::ltrim(c.text), c.leftTrimmed) << c.text;
        EXPECT_EQ(NQString::rtrim(c.text), c.rightTrimmed) << c.text;
    }
}

} // namespace
