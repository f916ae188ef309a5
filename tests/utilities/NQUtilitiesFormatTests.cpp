/*
 * Checks that %1 to %9 are replaced by the values of those positions, counted from 1, and that
 * other text, printf directives included, stays as it is.
 */
#include "NQFoundation/utilities/NQUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NQUtilitiesFormat, FillsNumberedPlaceholdersOnly) {
    const std::vector<NQValue> values{NQValue::string("Ana"), NQValue::integer(3), NQValue::boolean(true)};
    // A placeholder has one digit, so %10 is %1 followed by a 0. With three values given, %4 and
    // %9 stay in the text.
    const struct {
        std::string format;
        std::string expected;
    } cases[] = {
        {"%1 has %2 orders", "Ana has 3 orders"},
        {"%2 orders for %1, %1!", "3 orders for Ana, Ana!"},
        {"%3", "true"},
        {"%4 and %9 have no value", "%4 and %9 have no value"},
        {"%s %d %n %x %% %0 %", "%s %d %n %x %% %0 %"},
        {"%10", "Ana0"},
        {"100%", "100%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQUtilities::stringWithNQFormat(c.format, values), c.expected) << c.format;
    }
    // An empty array and an absent value both become empty text, leaving only the space.
    EXPECT_EQ(NQUtilities::stringWithNQFormat("%1 %2", std::vector<NQValue>{NQValue::array({}), NQValue()}), " ");
}

} // namespace
