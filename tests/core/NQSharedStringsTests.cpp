/*
 * Asks for strings by text and checks that equal texts come back with one buffer, comparing the
 * data pointers of their string views because equal contents alone would prove nothing. The table
 * is reached through static functions and outlives each test, so the tests use texts of their own
 * and measure its size against a count taken at their start.
 */
#include "NQFoundation/core/NQSharedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(NQSharedStrings, EqualTextsShareOneValueAndOthersDoNot) {
    const std::string text = "SharedStringsTestControl";
    NQValue first = NQSharedStrings::string(text);
    NQValue second = NQSharedStrings::string(std::string(text));
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(first.stringView(), text);
    EXPECT_EQ(first.stringView().data(), second.stringView().data()) << "one allocation for both";

    NQValue other = NQSharedStrings::string("SharedStringsTestControl2");
    EXPECT_EQ(other.stringView(), "SharedStringsTestControl2");
    EXPECT_NE(other.stringView().data(), first.stringView().data());

    NQValue empty = NQSharedStrings::string("");
    ASSERT_TRUE(empty.isString());
    EXPECT_TRUE(empty.stringView().empty());
}

TEST(NQSharedStrings, ThreadsAskingAtOnceGetTheSameValue) {
    std::vector<NQValue> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        threads.emplace_back([&seen, index] {
            for (int round = 0; round < 100; ++round) {
                // Each thread writes only its own slot. The last round is 99 and 99 % 7 is 1, so
                // every slot ends with the same text and the pointers can be compared after the
                // joins.
                seen[index] = NQSharedStrings::string("SharedStringsTestThreads" + std::to_string(round % 7));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const NQValue& value : seen) {
        EXPECT_EQ(value.stringView().data(), seen.front().stringView().data());
    }
}

TEST(NQSharedStrings, TextsNothingElseHoldsAreDroppedAsTheTableGrows) {
    const std::size_t before = NQSharedStrings::size();
    NQValue held = NQSharedStrings::string("SharedStringsTestHeld");
    // The pointer stays good for the later comparison only because held keeps the text alive
    // through the growth below.
    const char* heldText = held.stringView().data();
    for (int index = 0; index < 20000; ++index) {
        NQSharedStrings::string("SharedStringsTestGone" + std::to_string(index));
    }
    EXPECT_LT(NQSharedStrings::size(), before + 5000) << "texts no value holds are not all kept";
    EXPECT_EQ(NQSharedStrings::string("SharedStringsTestHeld").stringView().data(), heldText)
        << "a text still held stays shared";
}

} // namespace
