#include "NQFoundation/core/NQValue.h"

#include "NQFoundation/json/NQJSON.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

TEST(NQValue, AbsentIsDistinctFromNull) {
    NQValue dictionary = NQValue::dictionary({{"a", NQValue::null()}});
    EXPECT_TRUE(dictionary["a"].isNull());
    EXPECT_TRUE(dictionary["b"].isAbsent());
    EXPECT_FALSE(dictionary.contains("b"));
    EXPECT_TRUE(dictionary.contains("a"));
}

TEST(NQValue, RepeatedKeyKeepsLaterValueInFirstPlace) {
    NQValue dictionary = NQValue::dictionary({{"a", NQValue::integer(1)}, {"b", NQValue::integer(2)}, {"a", NQValue::integer(3)}});
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.members()[0].key, "a");
    EXPECT_EQ(dictionary["a"].asInt64(), 3);
}

TEST(NQValue, NumbersKeepTheirKind) {
    NQValue big = NQValue::unsignedInteger(std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(big.isUnsigned());
    EXPECT_EQ(big.asUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(big.asInt64());
    EXPECT_FALSE(NQValue::boolean(true).isNumber());
    EXPECT_FALSE(NQValue::boolean(true) == NQValue::integer(1));
    EXPECT_TRUE(NQValue::integer(1) == NQValue::real(1.0));
    EXPECT_FALSE(NQValue::real(1.5).asInt64());
}

// The last copy goes away on whichever thread finishes last.
TEST(NQValue, CopiesShareStorageSafelyAcrossThreads) {
    NQValueArrayBuilder rows;
    std::string text = "{\"rows\":[";
    for (int i = 0; i < 64; ++i) {
        rows.push(NQValue::dictionary({{"@name", NQValue::string("row number " + std::to_string(i))},
                                       {"cells", NQValue::array({NQValue::integer(i), NQValue::string("cell")})}}));
        text += (i ? "," : "") + std::string("{\"@name\":\"row number ") + std::to_string(i) +
                "\",\"cells\":[" + std::to_string(i) + ",\"cell\"]}";
    }
    text += "]}";
    NQValue sources[] = {NQValue::dictionary({{"rows", rows.build()}}), NQJSON::parse(text).value()};
    for (NQValue& source : sources) {
        constexpr int threadCount = 8;
        std::vector<NQValue> starts(threadCount, source);
        source = NQValue();
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&mismatches, value = std::move(starts[t]), t]() mutable {
                for (int round = 0; round < 2000; ++round) {
                    int index = (round + t) % 64;
                    NQValue row = value["rows"].at(index);
                    std::vector<NQValue> copies(4, row["@name"]);
                    NQValue cells = row["cells"];
                    if (copies.back().stringView() != "row number " + std::to_string(index) ||
                        cells.at(0).asInt64() != index) {
                        ++mismatches;
                    }
                }
                value = NQValue();
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(mismatches.load(), 0);
    }
}
