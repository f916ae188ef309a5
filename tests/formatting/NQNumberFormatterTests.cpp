/*
 * Checks number formatters made three ways: from a picture and a locale, from digit limits, and
 * for en_US_POSIX. Tables pair an input with the exact text or value expected, so a change in
 * rounding, grouping or symbols shows up as a differing string. An unusable picture yields null
 * instead of a formatter, so a formatter is asserted non-null before it is used.
 */
#include "NQFoundation/formatting/NQNumberFormatter.h"
#include "support/NQScopedICUDefaultLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(NQNumberFormatter, FormatsAPictureInTheLocalesSymbols) {
    const struct {
        const char* picture;
        const char* locale;
        bool hasDecimals;
        double number;
        const char* expected;
    } cases[] = {
        {"ZZZ,ZZ9.99", "en_US", true, 1234.5, "1,234.50"},
        {"ZZZ,ZZ9.99", "es_UY", true, 1234.5, "1.234,50"},
        {"ZZZ,ZZ9.99", "en_US", false, 1234.5, "1,235"},
        {"ZZZZ9.9Z", "en_US", true, 3.25, "3.25"},
        {"ZZZZ9.9Z", "en_US", true, 3, "3.0"},
        {"99999", "en_US", false, 42, "00042"},
        {"$ ZZ9", "en_US", false, 12, "$ 12"},
        {"ZZ9 %", "en_US", false, 12, "12 %"},
        {"ZZ9.99", nullptr, true, 2.005, "2.01"},
    };
    // The double nearest 2.005 lies just below it, yet the last row expects 2.01, so rounding must
    // go by the short decimal form and not by the exact binary value. With hasDecimals false,
    // 1234.5 gives 1,235; rounding halves to even would give 1,234.
    for (const auto& testCase : cases) {
        auto formatter = NQNumberFormatter::numberFormatterForNQPicture(
            testCase.picture, testCase.locale ? std::optional<std::string>(testCase.locale) : std::nullopt,
            testCase.hasDecimals);
        ASSERT_NE(formatter, nullptr) << testCase.picture;
        EXPECT_EQ(formatter->stringFromNumber(testCase.number), testCase.expected)
            << testCase.picture << " " << formatter->pattern();
    }
}

TEST(NQNumberFormatter, APictureWithoutOneRunOfDigitsMakesNoFormatter) {
    const char* pictures[] = {"", "@!", "XXXX", "99.9.9", "9 9", "ZZ9-99"};
    for (const char* picture : pictures) {
        EXPECT_EQ(NQNumberFormatter::numberFormatterForNQPicture(picture, "en_US", true), nullptr) << picture;
    }
    EXPECT_EQ(NQNumberFormatter::numberFormatterForNQPicture(std::nullopt, "en_US", true), nullptr);
}

TEST(NQNumberFormatter, LimitsFractionAndIntegerDigits) {
    auto formatter = NQNumberFormatter::numberFormatterForMaximumFractionDigits(2, 4, "es_UY");
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(formatter->maximumFractionDigits(), 2u);
    EXPECT_EQ(formatter->maximumIntegerDigits(), 4u);
    EXPECT_EQ(formatter->stringFromNumber(1234.567), "1.234,57");
    EXPECT_EQ(formatter->localeIdentifier(), "es_UY");
    // Zero lifts the limit on integer digits, so all seven digits of 1234567 appear, but as a
    // fraction limit it means no fraction at all, so 2.5 rounds to 3.
    auto unlimited = NQNumberFormatter::numberFormatterForMaximumFractionDigits(0, 0, "en_US");
    ASSERT_NE(unlimited, nullptr);
    EXPECT_EQ(unlimited->stringFromNumber(int64_t{1234567}), "1,234,567");
    EXPECT_EQ(unlimited->stringFromNumber(2.5), "3");
}

TEST(NQNumberFormatter, ReadsPlainNumbersTheSameInEveryLocale) {
    // The German default is in place before the formatter is made. German text writes twelve and a
    // half as 12,5, so refusing that row shows that the default locale plays no part in reading.
    NQScopedICUDefaultLocale german("de_DE");
    auto posix = NQNumberFormatter::numberFormatterForLocale_en_US_POSIX();
    ASSERT_NE(posix, nullptr);
    const struct {
        const char* text;
        std::optional<NQValue> expected;
    } cases[] = {
        {"12.5", NQValue::real(12.5)},
        {"-12", NQValue::integer(-12)},
        {"0", NQValue::integer(0)},
        {".25", NQValue::real(0.25)},
        {"1x", std::nullopt},
        {"", std::nullopt},
        {"12,5", std::nullopt},
        {"1,000", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"--1", std::nullopt},
        {"NaN", std::nullopt},
        {"12345678901234", NQValue::integer(12345678901234)},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(posix->numberFromString(testCase.text), testCase.expected) << testCase.text;
    }
    EXPECT_EQ(posix->stringFromNumber(-12.5), "-12.5");
    EXPECT_EQ(posix->stringFromNumber(int64_t{1234567}), "1234567");
}

} // namespace
