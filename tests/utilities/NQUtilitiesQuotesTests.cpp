/*
 * Checks how a pair of enclosing quotes is removed from a text, and the two flags that report
 * whether there was one and whether the inner text is to be translated.
 */
#include "NQFoundation/utilities/NQUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(NQUtilitiesQuotes, RemovesMatchingEnclosingQuotesAndSaysWhetherToTranslate) {
    // An exclamation mark prevents translation on either side of the opening quote, but is dropped
    // only when it stands outside. Empty text is not translatable either, and a lone quote is no
    // pair.
    const struct {
        std::string_view text;
        std::string_view inner;
        bool hasQuotes;
        bool translatable;
    } cases[] = {
        {"\"Hello\"", "Hello", true, true},
        {"'Hello'", "Hello", true, true},
        {"''", "", true, false},
        {"'!Hello'", "!Hello", true, false},
        {"!\"Hello\"", "Hello", true, false},
        {"!'Hello'", "Hello", true, false},
        {"'Hello\"", "'Hello\"", false, false},
        {"'", "'", false, false},
        {"\"", "\"", false, false},
        {"Hello", "Hello", false, false},
        {"!Hello", "!Hello", false, false},
        {"!'", "!'", false, false},
        {"", "", false, false},
        {"'It''s'", "It''s", true, true},
    };
    for (const auto& c : cases) {
        // Both flags start with the opposite of the expected value, so a call that leaves one
        // unwritten fails.
        bool hasQuotes = !c.hasQuotes;
        bool translatable = !c.translatable;
        EXPECT_EQ(NQUtilities::stringByRemovingEnclosingQuotes(c.text, &hasQuotes, &translatable), c.inner)
            << c.text;
        EXPECT_EQ(hasQuotes, c.hasQuotes) << c.text;
        EXPECT_EQ(translatable, c.translatable) << c.text;
        // The flags are optional, and leaving them out must not change the text.
        EXPECT_EQ(NQUtilities::stringByRemovingEnclosingQuotes(c.text), c.inner) << c.text;
    }
}
