/*
 * Checks that equal strings and dictionaries are answered with one shared payload, that values
 * unfit for sharing come back as they were, and that a ThreadMemo keeps values alive without
 * changing which ones are answered. Identity is judged by address through sameStorage, since ==
 * also holds for separate copies. The table is shared by the tests and by their threads, so they
 * use contents of their own and compare size() with a count taken at their start.
 */
#include "NQFoundation/core/NQSharedValues.h"

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/json/NQJSON.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Whether both hold one and the same payload.
bool sameStorage(const NQValue& a, const NQValue& b) {
    // The kind of a alone decides which address is compared, so both arguments must be of the same
    // kind: two strings, or two dictionaries.
    if (a.isString()) {
        return a.stringView().data() == b.stringView().data();
    }
    return a.members().data() == b.members().data();
}

// Every call builds a fresh dictionary, so two results with equal contents share storage only
// after passing through the table. Length comes before Control, an order that counts when
// dictionaries are matched.
NQValue properties(NQValue length, std::string control = "Edit") {
    return NQValue::dictionary({{"Length", std::move(length)}, {"Control", NQValue::string(control)}});
}

TEST(NQSharedValues, EqualTextsShareOneValueAndOthersDoNot) {
    const std::string text = "SharedValuesTestControl";
    NQValue first = NQSharedValues::string(text);
    NQValue second = NQSharedValues::string(std::string(text));
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(first.stringView(), text);
    EXPECT_TRUE(sameStorage(first, second)) << "one allocation for both";
    // A string handed to value() must find the same entry that string() made for that text.
    EXPECT_TRUE(sameStorage(first, NQSharedValues::value(NQValue::string(text))));

    NQValue other = NQSharedValues::string("SharedValuesTestControl2");
    EXPECT_EQ(other.stringView(), "SharedValuesTestControl2");
    EXPECT_FALSE(sameStorage(other, first));

    NQValue empty = NQSharedValues::string("");
    ASSERT_TRUE(empty.isString());
    EXPECT_TRUE(empty.stringView().empty());
}

TEST(NQSharedValues, AnOptionalTextIsASharedStringOrAbsent) {
    NQValue kept = NQSharedValues::text(std::string("SharedValuesTestOptional"));
    EXPECT_TRUE(sameStorage(kept, NQSharedValues::string("SharedValuesTestOptional")));
    EXPECT_EQ(NQSharedValues::textOf(kept), "SharedValuesTestOptional");
    EXPECT_TRUE(NQSharedValues::text(std::nullopt).isAbsent());
    EXPECT_EQ(NQSharedValues::textOf(NQValue()), std::nullopt);
    EXPECT_EQ(NQSharedValues::textOf(NQValue::integer(1)), std::nullopt) << "only a string is a text";
    EXPECT_EQ(NQSharedValues::textOf(NQSharedValues::text(std::string())), "") << "empty is no none";
}

TEST(NQSharedValues, DictionariesEqualInEveryPartShareOneValue) {
    NQValue first = NQSharedValues::value(properties(NQValue::integer(40)));
    NQValue second = NQSharedValues::value(properties(NQValue::integer(40)));
    EXPECT_EQ(first, properties(NQValue::integer(40)));
    EXPECT_TRUE(sameStorage(first, second));

    // Equal by value, but written otherwise to an archive: kept apart.
    const NQValue differing[] = {
        properties(NQValue::real(40)),
        properties(NQValue::unsignedInteger(40)),
        properties(NQValue::integer(41)),
        properties(NQValue::integer(40), "Combo"),
        NQValue::dictionary({{"Control", NQValue::string("Edit")}, {"Length", NQValue::integer(40)}}),
    };
    // Each candidate is the first of its exact form, so the table takes its payload as the shared
    // one and answers it. Were real 40 matched to integer 40, the answer would carry the storage
    // of first instead. The last candidate differs from first only in the order of its members.
    for (const NQValue& value : differing) {
        NQValue shared = NQSharedValues::value(value);
        EXPECT_TRUE(sameStorage(shared, value)) << value.description() << " is a value of its own";
        EXPECT_FALSE(sameStorage(shared, first)) << value.description();
    }
}

TEST(NQSharedValues, ValuesThatCannotBeSharedAnswerThemselves) {
    NQValue withObject = NQValue::dictionary({{"Object", NQValue::object(std::make_shared<NQObject>())}});
    EXPECT_TRUE(sameStorage(NQSharedValues::value(withObject), withObject));

    // Shared, a part of a parsed document would keep the whole document alive.
    NQValue document = NQJSON::parse(R"({"Length": 40, "Control": "Edit"})").value();
    NQValue shared = NQSharedValues::value(document);
    EXPECT_TRUE(sameStorage(shared, document));
    // Had the call above put the document into the table, this equal copy would find it there and
    // be answered with the document's storage.
    EXPECT_FALSE(sameStorage(NQSharedValues::value(document.ownedCopy()), document));

    // Numbers and absent values have no text or members for sameStorage to compare, so they are
    // checked by value.
    EXPECT_EQ(NQSharedValues::value(NQValue::integer(3)), NQValue::integer(3));
    EXPECT_TRUE(NQSharedValues::value(NQValue()).isAbsent());
}

TEST(NQSharedValues, ThreadsAskingAtOnceGetTheSameValue) {
    std::vector<NQValue> texts(8);
    std::vector<NQValue> tables(8);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        threads.emplace_back([&, index] {
            for (int round = 0; round < 100; ++round) {
                // Slots are written by index and the vectors are never resized while the threads
                // run, so no two threads touch the same element. In the last round, 99, the text
                // number is 99 % 7 = 1 and the Length is 99 % 5 = 4, the same in every thread.
                texts[index] = NQSharedValues::string("SharedValuesTestThreads" + std::to_string(round % 7));
                tables[index] = NQSharedValues::value(properties(NQValue::integer(round % 5)));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        EXPECT_TRUE(sameStorage(texts[index], texts.front()));
        EXPECT_TRUE(sameStorage(tables[index], tables.front()));
    }
}

TEST(NQSharedValues, ValuesNothingElseHoldsAreDroppedAsTheTableGrows) {
    const std::size_t before = NQSharedValues::size();
    NQValue held = NQSharedValues::string("SharedValuesTestHeld");
    // Nothing holds these results, so each text is dead once its statement ends. Keeping all of
    // them would add 20000 entries, far over the 5000 allowed below.
    for (int index = 0; index < 20000; ++index) {
        NQSharedValues::string("SharedValuesTestGone" + std::to_string(index));
    }
    EXPECT_LT(NQSharedValues::size(), before + 5000) << "values no copy holds are not all kept";
    EXPECT_TRUE(sameStorage(NQSharedValues::string("SharedValuesTestHeld"), held))
        << "a value still held stays shared";
}

TEST(NQSharedValues, AThreadMemoAnswersTheValuesOfTheSharedTable) {
    // Made on the main thread before any memo exists and held to the end, so each memo has to pick
    // up this value rather than make its own.
    NQValue before = NQSharedValues::string("SharedValuesTestMemoBefore");
    std::vector<NQValue> texts(4);
    std::vector<NQValue> tables(4);
    std::vector<NQValue> again(4);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        // Threads with a memo and without one, side by side.
        threads.emplace_back([&, index] {
            std::optional<NQSharedValues::ThreadMemo> memo;
            if (index % 2 == 0) {
                memo.emplace();
            }
            // Threads 0 and 2 open inner while another memo is in place, threads 1 and 3 open it
            // alone. Being declared last, inner is destroyed first, so nested memos end in reverse
            // order.
            NQSharedValues::ThreadMemo inner;
            for (int round = 0; round < 50; ++round) {
                texts[index] = NQSharedValues::string("SharedValuesTestMemo" + std::to_string(round % 3));
                tables[index] = NQSharedValues::value(properties(NQValue::integer(round % 4), "Memo"));
                again[index] = NQSharedValues::text(std::string("SharedValuesTestMemoBefore"));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        // The last round is 49: 49 % 3 = 1 picks this text, and 49 % 4 = 1 gives each table the
        // Length 1.
        EXPECT_EQ(texts[index].stringView(), "SharedValuesTestMemo1");
        EXPECT_TRUE(sameStorage(texts[index], texts.front()));
        EXPECT_TRUE(sameStorage(tables[index], tables.front()));
        EXPECT_TRUE(sameStorage(again[index], before)) << "a value from before the memo stays the one";
    }
    // Asked on the main thread after the workers and their memos are gone. The value is still
    // found because texts holds it.
    EXPECT_TRUE(sameStorage(NQSharedValues::string("SharedValuesTestMemo1"), texts.front()))
        << "the value a memo answered is the shared table's";
}

TEST(NQSharedValues, WhatAThreadMemoKeptGoesWithIt) {
    const std::size_t before = NQSharedValues::size();
    {
        NQSharedValues::ThreadMemo memo;
        for (int index = 0; index < 20000; ++index) {
            NQSharedValues::string("SharedValuesTestMemoKept" + std::to_string(index));
        }
        // The results were discarded in the loop, so only the memo can be keeping these 20000
        // texts. The size has to be read before the scope closes.
        EXPECT_GE(NQSharedValues::size(), 20000u) << "the memo's values are all held";
    }
    // Dead entries are dropped as the table grows, so the end of the memo alone need not shrink
    // it. Another 20000 texts, each discarded at once, bring the growth that clears out the memo's
    // values.
    for (int index = 0; index < 20000; ++index) {
        NQSharedValues::string("SharedValuesTestMemoGone" + std::to_string(index));
    }
    EXPECT_LT(NQSharedValues::size(), before + 20000) << "once the memo went, its values are dropped";
}

} // namespace
