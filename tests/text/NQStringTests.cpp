#include "NQFoundation/text/NQString.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

// Puts ICU's default locale and, where installed, the process locale to
// Turkish for the test's duration.
class TurkishLocale {
public:
    TurkishLocale() : _icuDefault(uloc_getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault("tr_TR", &status);
        const char* current = std::setlocale(LC_ALL, nullptr);
        _processLocale = current ? current : "C";
        std::setlocale(LC_ALL, "tr_TR.UTF-8");
        try {
            _previousGlobal = std::locale::global(std::locale("tr_TR.UTF-8"));
        } catch (const std::runtime_error&) {
            // Not installed here; ICU's default locale still tests the point.
        }
    }
    ~TurkishLocale() {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(_icuDefault.c_str(), &status);
        std::setlocale(LC_ALL, _processLocale.c_str());
        std::locale::global(_previousGlobal);
    }

private:
    std::string _icuDefault;
    std::string _processLocale;
    std::locale _previousGlobal = std::locale();
};

} // namespace

TEST(NQString, LowercaseUsesTheRootLocale) {
    TurkishLocale turkish;
    const struct {
        std::string_view text;
        std::string_view lower;
    } cases[] = {
        {"TITLE", "title"},
        {"TITLE \xC3\x89T\xC3\x89", "title \xC3\xA9t\xC3\xA9"},          // ÉTÉ: non-ASCII path, still no dotless i
        {"\xC4\xB0", "i\xCC\x87"},                                        // İ -> i + combining dot above
        {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"},         // ΣΑΣ -> σας (final sigma)
        {"Stra\xC3\x9F" "e", "stra\xC3\x9F" "e"},                          // ß has no lower-case change
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQString::lowercase(c.text), c.lower) << c.text;
    }
}

TEST(NQString, IllFormedUTF8IsKept) {
    const std::string text = "AB\xFF" "C\xC3";
    EXPECT_EQ(NQString::lowercase(text), "ab\xFF" "c\xC3");
}

TEST(NQString, CaseInsensitiveComparisonFoldsFully) {
    TurkishLocale turkish;
    const struct {
        std::string_view a;
        std::string_view b;
        int order;
    } cases[] = {
        {"Title", "TITLE", 0},
        {"stra\xC3\x9F" "e", "STRASSE", 0}, // ß folds to ss
        {"\xCF\x82", "\xCE\xA3", 0},        // final sigma and capital sigma
        {"apple", "Banana", -1},
        {"b", "A", 1},
        {"abc", "ab", 1},
        {"", "a", -1},
        {"\xC3\xA9", "\xC3\x89", 0}, // é and É
        {"\xE2\x84\xAA" "ind", "KIND", 0}, // the Kelvin sign folds to a one-byte "k"
        {"Name", "Names", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQString::compareIgnoringCase(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(NQString::compareIgnoringCase(c.b, c.a), -c.order) << c.b << " vs " << c.a;
        EXPECT_EQ(NQString::equalsIgnoringCase(c.a, c.b), c.order == 0) << c.a << " vs " << c.b;
    }
}

TEST(NQString, ASCIIIsSeenAtEveryLengthAndPlace) {
    EXPECT_TRUE(NQString::isASCII(""));
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::string plain(length, 'a');
        EXPECT_TRUE(NQString::isASCII(plain)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string text = plain;
            text[at] = '\x80';
            EXPECT_FALSE(NQString::isASCII(text)) << length << " at " << at;
        }
    }
}
