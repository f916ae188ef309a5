// NQ_TRY and its standard forms in both kinds of fallible function, with
// both kinds of operand.

#include "NQFoundation/core/NQResult.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

NQError failure(std::string text) {
    return NQError::defaultNQErrorWithDeveloperDescription(text);
}

NQResult<int> number(bool fails) {
    return fails ? NQResult<int>(NQFailure(failure("no number"))) : NQResult<int>(41);
}

// Here a present value means failure and nullopt means success, the reverse of how an optional
// usually reads.
std::optional<NQError> check(bool fails) {
    return fails ? std::optional(failure("check failed")) : std::nullopt;
}

// A result-answering function, over each kind of operand.
NQResult<int> successor(bool numberFails, bool checkFails) {
    // A failed check returns its error from this function at once, so number is not called. With
    // both arguments true the answer would be "check failed".
    NQ_TRY(check(checkFails));
    // On success the macro yields the bare int, 41, so the function answers 42.
    const int value = NQ_TRY(number(numberFails));
    return value + 1;
}

// An error-or-none function, over each kind of operand.
std::optional<NQError> store(bool numberFails, bool checkFails, int& stored) {
    NQ_TRY_VOID(check(checkFails));
    // The error return happens before the assignment, so a failure leaves the caller's variable as
    // it was.
    stored = NQ_TRY(number(numberFails));
    return std::nullopt;
}

// The form without the statement-expression extension.
NQResult<std::string> described(bool numberFails) {
    NQ_TRY_ASSIGN(const int value, number(numberFails));
    NQ_TRY_VOID(check(false));
    return std::to_string(value);
}

std::optional<NQError> describedInto(bool numberFails, std::string& text) {
    // The target may be a variable that already exists, here the caller's reference, as well as a
    // new declaration like the one in described.
    NQ_TRY_ASSIGN(text, described(numberFails));
    return std::nullopt;
}

TEST(NQResult, TryInAResultFunction) {
    EXPECT_EQ(successor(false, false), 42);
    EXPECT_EQ(successor(true, false).error().developerDescription(), "no number");
    EXPECT_EQ(successor(false, true).error().developerDescription(), "check failed");
}

TEST(NQResult, TryInAnErrorOrNoneFunction) {
    int stored = 0;
    EXPECT_EQ(store(false, false, stored), std::nullopt);
    EXPECT_EQ(stored, 41);
    // Cleared so that the last check can tell whether either failing call wrote 41 again.
    stored = 0;
    EXPECT_EQ(store(true, false, stored)->developerDescription(), "no number");
    EXPECT_EQ(store(false, true, stored)->developerDescription(), "check failed");
    EXPECT_EQ(stored, 0);
}

TEST(NQResult, TheStandardFormsDoTheSame) {
    EXPECT_EQ(described(false), "41");
    EXPECT_EQ(described(true).error().developerDescription(), "no number");
    std::string text;
    EXPECT_EQ(describedInto(false, text), std::nullopt);
    EXPECT_EQ(text, "41");
    // The error starts in number and passes through described unchanged, crossing from a result
    // into an optional error.
    EXPECT_EQ(describedInto(true, text)->developerDescription(), "no number");
}

} // namespace
