#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(NQCodingPropertiesObject, KeepsTheMembersOfADictionary) {
    const NQValue properties =
        NQValue::dictionary({{"Color", NQValue::string("red")}, {"Size", NQValue::integer(3)}});
    NQCodingPropertiesObject object(properties);
    EXPECT_EQ(object.getPropertyValue("Color"), NQValue::string("red"));
    EXPECT_TRUE(object.getPropertyValue("color").isAbsent());
    EXPECT_TRUE(NQCodingPropertiesObject(NQValue::string("red")).properties().empty());
    EXPECT_TRUE(NQCodingPropertiesObject(NQValue()).properties().isDictionary());

    auto decoded =
        nqtest::roundTrip<NQCodingPropertiesObject>(std::make_shared<NQCodingPropertiesObject>(properties));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->properties(), properties);
}

TEST(NQCodingPropertiesObject, RefusesPropertiesThatAreNoDictionary) {
    EXPECT_EQ(nqtest::decodeImpostor<NQCodingPropertiesObject>(
                  [](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::string("red"), "properties.nq"); }),
              nullptr);
    auto empty = nqtest::decodeImpostor<NQCodingPropertiesObject>([](NQKeyedArchiver&) {});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->properties().empty());
}

} // namespace
