/*
 * Checks process-wide appearance settings that are written through static setters on the main
 * thread and may be read from any thread. The tests cover the starting values, a change made on
 * the main thread and seen by a second one, and the exception that a setter or reset throws when
 * called elsewhere. Since the settings are shared by the whole process, the tests depend on the
 * fixture's scoped member to begin from the defaults.
 */
#include "NQFoundation/appearance/NQAppearance.h"
#include "NQFoundation/core/NQException.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class NQAppearanceTest : public testing::Test {
protected:
    // Constructed before each test body and destroyed after it. Two of the tests expect default
    // values, which must hold whatever ran before them.
    NQScopedAppearance appearance;
};

TEST_F(NQAppearanceTest, StartsUnspecifiedWithNaturalAlignment) {
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    EXPECT_EQ(NQAppearance::labelTextAlignment(), NQTextAlignment::Natural);
    EXPECT_EQ(NQAppearance::textFieldTextAlignment(), NQTextAlignment::Natural);
    EXPECT_EQ(NQAppearance::textViewTextAlignment(), NQTextAlignment::Natural);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    // Pins the numeric values, so inserting or reordering enumerators fails here even though code
    // using the names would still compile.
    EXPECT_EQ(static_cast<int>(NQSemanticContentAttribute::ForceRightToLeft), 4);
    EXPECT_EQ(static_cast<int>(NQTextAlignment::Right), 2);
}

TEST_F(NQAppearanceTest, ChangesOnTheMainThreadAndIsReadAnywhere) {
    NQAppearance::setViewSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft);
    NQAppearance::setLabelTextAlignment(NQTextAlignment::Right);
    NQAppearance::setTextFieldTextAlignment(NQTextAlignment::Center);
    NQAppearance::setTextViewTextAlignment(NQTextAlignment::Justified);
    NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::ForceLeftToRight);

    // Both start at zero, which differs from the expected 4 and 2, so a reader that stored nothing
    // would fail the checks.
    NQSemanticContentAttribute seenView{};
    NQTextAlignment seenLabel{};
    std::thread reader([&] {
        seenView = NQAppearance::viewSemanticContentAttribute();
        seenLabel = NQAppearance::labelTextAlignment();
    });
    // Joining first makes the thread's writes visible here, so the plain locals need no lock.
    reader.join();
    EXPECT_EQ(seenView, NQSemanticContentAttribute::ForceRightToLeft);
    EXPECT_EQ(seenLabel, NQTextAlignment::Right);
    EXPECT_EQ(NQAppearance::textFieldTextAlignment(), NQTextAlignment::Center);
    EXPECT_EQ(NQAppearance::textViewTextAlignment(), NQTextAlignment::Justified);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::ForceLeftToRight);
}

TEST_F(NQAppearanceTest, RefusesChangesFromOtherThreads) {
    int refused = 0;
    std::thread writer([&] {
        // Holding the calls in a list gives each its own try block; a single block would end at
        // the first exception.
        const std::function<void()> setters[] = {
            [] { NQAppearance::setViewSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft); },
            [] { NQAppearance::setLabelTextAlignment(NQTextAlignment::Right); },
            [] { NQAppearance::setTextFieldTextAlignment(NQTextAlignment::Right); },
            [] { NQAppearance::setTextViewTextAlignment(NQTextAlignment::Right); },
            [] { NQAppearance::setKeyWindowSemanticContentAttribute(NQSemanticContentAttribute::ForceRightToLeft); },
            [] { NQAppearance::reset(); },
        };
        for (const auto& setter : setters) {
            try {
                setter();
            } catch (const NQException&) {
                ++refused;
            }
        }
    });
    writer.join();
    // Five setters and reset, each refused once. The checks that follow show that a refused call
    // also left its value unchanged.
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(NQAppearance::viewSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
    EXPECT_EQ(NQAppearance::labelTextAlignment(), NQTextAlignment::Natural);
    EXPECT_EQ(NQAppearance::keyWindowSemanticContentAttribute(), NQSemanticContentAttribute::Unspecified);
}

} // namespace
