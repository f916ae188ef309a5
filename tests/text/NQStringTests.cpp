#include "NQFoundation/text/NQString.h"
#include "support/NQScopedICUDefaultLocale.h"
#include "support/NQScopedProcessLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts ICU's default locale and, where installed, the process locale to
// Turkish for the test's duration (where it is not installed, ICU's default
// locale still tests the point).
struct TurkishLocale {
    NQScopedICUDefaultLocale icu{"tr_TR"};
    NQScopedProcessLocale process{LC_ALL, {"tr_TR.UTF-8"}};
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

TEST(NQString, CapitalizesOnlyTheFirstLetter) {
    TurkishLocale turkish;
    const struct {
        std::string_view text;
        std::string_view capitalized;
    } cases[] = {
        {"customerId", "CustomerId"},
        {"CustomerId", "CustomerId"},
        {"iD", "ID"},                             // the root locale's I, not the dotted one
        {"\xC3\xA9" "cole", "\xC3\x89" "cole"},   // école
        {"&name", "&name"},
        {"", ""},
        {"\xFF" "abc", "\xFF" "abc"},             // ill-formed UTF-8 is kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQString::withOnlyFirstLetterCapitalized(c.text), c.capitalized) << c.text;
    }
}

namespace {

TEST(NQStringSegments, CountsUserPerceivedCharacters) {
    EXPECT_EQ(NQString::characterCount(""), 0u);
    EXPECT_EQ(NQString::characterCount("$a"), 2u);
    EXPECT_EQ(NQString::characterCount("$\xCC\x81"), 1u);     // "$" and a combining acute accent
    EXPECT_EQ(NQString::characterCount("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), 1u); // a thumb with a skin tone
    EXPECT_EQ(NQString::characterCount("\xFF"), 1u);
}

TEST(NQStringSegments, SplitsWordsWithoutTheirSeparators) {
    EXPECT_EQ(NQString::words("Semi Bold-Italic"), (std::vector<std::string_view>{"Semi", "Bold", "Italic"}));
    EXPECT_EQ(NQString::words(" , "), std::vector<std::string_view>{});
    EXPECT_EQ(NQString::words(""), std::vector<std::string_view>{});
}

} // namespace
