/*
 * Checks an object that holds a dictionary of properties: lookup by name, survival through an
 * archive, and independence from the document the properties came from. Bad input is treated
 * differently by route: the constructor turns it into an empty dictionary, while decoding refuses
 * it.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQFoundation/json/NQJSON.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(NQCodingPropertiesObject, KeepsTheMembersOfADictionary) {
    const NQValue properties =
        NQValue::dictionary({{"Color", NQValue::string("red")}, {"Size", NQValue::integer(3)}});
    NQCodingPropertiesObject object(properties);
    EXPECT_EQ(object.getPropertyValue("Color"), NQValue::string("red"));
    // Names are matched by exact case, and an unknown one gives an absent value.
    EXPECT_TRUE(object.getPropertyValue("color").isAbsent());
    EXPECT_TRUE(NQCodingPropertiesObject(NQValue::string("red")).properties().empty());
    EXPECT_TRUE(NQCodingPropertiesObject(NQValue()).properties().isDictionary());

    auto decoded =
        nqtest::roundTrip<NQCodingPropertiesObject>(std::make_shared<NQCodingPropertiesObject>(properties));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->properties(), properties);
}

// Properties read from a document are kept in storage of their own, not in
// the document's.
TEST(NQCodingPropertiesObject, KeepsPropertiesFromADocumentInStorageOfItsOwn) {
    const NQValue document = NQJSON::parse(R"({"props": {"Color": "red", "Sizes": [1, "large"]}})").value();
    NQCodingPropertiesObject object(document["props"]);
    EXPECT_EQ(object.properties(), document["props"]);
    EXPECT_FALSE(object.properties().isSameNode(document["props"]));
    // Equal text could still share its bytes, so the addresses are compared. The string inside the
    // array shows that the copy reaches nested values.
    EXPECT_NE(object.getPropertyValue("Color").stringView().data(),
              document["props"]["Color"].stringView().data());
    EXPECT_NE(object.getPropertyValue("Sizes").at(1).stringView().data(),
              document["props"]["Sizes"].at(1).stringView().data());
}

TEST(NQCodingPropertiesObject, RefusesPropertiesThatAreNoDictionary) {
    EXPECT_EQ(nqtest::decodeImpostor<NQCodingPropertiesObject>(
                  [](NQKeyedArchiver& coder) { coder.encodeValue(NQValue::string("red"), "properties.nq"); }),
              nullptr);
    // Nothing is encoded this time: a missing entry is accepted and gives empty properties,
    // whereas the string above makes the whole decode fail.
    auto empty = nqtest::decodeImpostor<NQCodingPropertiesObject>([](NQKeyedArchiver&) {});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->properties().empty());
}

} // namespace
