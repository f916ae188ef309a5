/*
 * Checks that a design system works as a style object through a pointer to the base class, both
 * when freshly made and after an archive round trip.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;

TEST(NQDesignSystemObject, IsAStyleObjectOfTheDesignSystemKind) {
    std::shared_ptr<NQStyleKBObject> styleObject = std::make_shared<NQDesignSystemObject>("Unanimo");
    EXPECT_EQ(styleObject->name(), "Unanimo");
    EXPECT_NE(std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject), nullptr);
    EXPECT_EQ(styleObject->parentModelObject(), nullptr);
}

TEST(NQDesignSystemObject, RoundTripsAndNeedsAName) {
    auto decoded = roundTrip<NQStyleKBObject>(std::make_shared<NQDesignSystemObject>("Unanimo"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->className(), "NQDesignSystemObject");
    EXPECT_EQ(decoded->name(), "Unanimo");

    // The callback writes nothing into the archive, so the name is absent; decoding must then give
    // null, not an object with an empty name.
    EXPECT_EQ(decodeImpostor<NQDesignSystemObject>("NQDesignSystemObject", [](NQKeyedArchiver&) {}), nullptr);
}

} // namespace
