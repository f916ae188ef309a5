/*
 * Checks that NQTextFolding compares text without regard to case or diacritics, and still tells
 * different texts apart.
 */
#include "NQFoundation/locale/NQTextFolding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ß folds to ss, so strings of different lengths can be equal, while a trailing space still
// counts. \xFF is not valid UTF-8, yet equals itself.
TEST(NQTextFolding, IgnoresCaseAndDiacritics) {
    const struct {
        std::string a;
        std::string b;
        bool equal;
    } cases[] = {
        {"Español", "espanol", true},
        {"ESPAÑOL", "Español", true},
        {"Français", "FRANCAIS", true},
        {"Portugu\xC3\xAAs", "Portugue\xCC\x82s", true}, // precomposed and combining circumflex
        {"Straße", "STRASSE", true},
        {"Türkçe", "TURKCE", true},
        {"English", "Englisch", false},
        {"Arabic", "Arabic ", false},
        {"", "", true},
        {"\xFF", "\xFF", true},
        {"\xFF", "\xFE", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQTextFolding::equalsIgnoringCaseAndDiacritics(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

} // namespace
