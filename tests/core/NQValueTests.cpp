#include "NQFoundation/core/NQValue.h"

#include <gtest/gtest.h>

#include <limits>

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
