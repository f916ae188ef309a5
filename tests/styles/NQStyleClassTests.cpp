/*
 * Checks how a style class gets, holds, replaces and archives its property values. Values come
 * from a map passed in or from metadata read by the hook of the concrete kind, and replacing the
 * definition swaps the values while name and owner stay. The owner is held weakly and isn't
 * archived. Decoding gives nullptr for archives it can't accept, which is checked here for style
 * classes and for the colour objects they store.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using nqtest::json;

TEST(NQStyleClass, KeepsOnlyTheValuesItIsGiven) {
    NQStyleClassPropertyValues values{{"foreColor", nqtest::color(1, 0, 0)}};
    auto styleClass = std::make_shared<NQStyleClass>("Attribute", values);
    // The map changes after the class was made; the size of 1 below shows that the class has its
    // own copy.
    values.emplace("fontSize", NQValue::real(12));
    EXPECT_EQ(styleClass->propertiesValuesByName().size(), 1u);
    EXPECT_FALSE(styleClass->hasAllPropertiesDefault());
    EXPECT_TRUE(styleClass->propertyValueForName("foreColor").isObject());
    // Names are case-sensitive.
    EXPECT_TRUE(styleClass->propertyValueForName("ForeColor").isAbsent());
    EXPECT_EQ(styleClass->styleClass(), styleClass);

    auto empty = std::make_shared<NQStyleClass>("Attribute", NQStyleClassPropertyValues{});
    EXPECT_TRUE(empty->propertiesValuesByName().empty());
    EXPECT_TRUE(empty->hasAllPropertiesDefault());
    // rfind with position 0 matches only at the start, so this tests a prefix and leaves the rest
    // of the text open.
    EXPECT_EQ(empty->description().rfind("Attribute: nil", 0), 0u);
}

TEST(NQStyleClass, LoadsThroughTheHookOfItsOwnKind) {
    const NQValue metadata = json(R"({"Name": "Card", "background_color": "#FF0000", "border_width": 2})");
    // Has to be in place before withMetadata loads. Only the background helper is listed, so
    // border_width leaves no value and one property remains.
    nqtest::ScopedHelperStyleClass kind({&NQStyleClassWithBackgroundHelper::shared()}, NQObjectType::Theme);

    auto loaded = NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Card", metadata);
    EXPECT_EQ(loaded->name(), "Card");
    ASSERT_EQ(loaded->propertiesValuesByName().size(), 1u);
    EXPECT_EQ(NQColorObject::colorFromValue(loaded->propertyValueForName("backColor")),
              (NQColor{1, 0, 0, 1}));

    // The base kind reads nothing, whatever the metadata holds.
    EXPECT_TRUE(NQStyleClass::withMetadata<NQStyleClass>("Card", metadata)->hasAllPropertiesDefault());
}

TEST(NQStyleClass, ReplacingTheDefinitionDropsEveryValueTheNewMetadataDoesNotSet) {
    nqtest::ScopedHelperStyleClass kind({&NQStyleClassWithBackgroundHelper::shared()}, NQObjectType::Theme);
    auto styleClass = NQStyleClass::withMetadata<nqtest::HelperStyleClass>(
        "Card", json(R"({"background_color": "#FF0000", "background_image_mode": "tile"})"));
    auto theme = NQTheme::create("Carmine");
    styleClass->setParentMember(theme);

    // Names one of the two properties loaded above, so a size of 1 means the colour is gone. It
    // has no name either, yet name and owner are kept.
    styleClass->replaceDefinitionWithMetadata(json(R"({"background_image_mode": "center"})"));
    EXPECT_EQ(styleClass->propertiesValuesByName().size(), 1u);
    EXPECT_EQ(styleClass->propertyValueForName("bgimagemode"), NQValue::unsignedInteger(0));
    EXPECT_EQ(styleClass->name(), "Card");
    EXPECT_EQ(styleClass->styleKBObject(), theme);
}

TEST(NQStyleClass, HoldsItsOwnerWeakly) {
    auto styleClass = std::make_shared<NQStyleClass>("Card");
    {
        // The only strong reference in this test; it ends with the block while the class lives on.
        auto theme = NQTheme::create("Carmine");
        styleClass->setParentMember(theme);
        EXPECT_EQ(styleClass->styleKBObject(), theme);
    }
    EXPECT_EQ(styleClass->parentMember(), nullptr);
    EXPECT_EQ(styleClass->styleKBObject(), nullptr);
}

TEST(NQStyleClass, RoundTripsEveryKindOfValueWithoutItsOwner) {
    // Holds a stored null, which must come back as a value and not go missing, next to plain
    // values and two kinds of object.
    NQStyleClassPropertyValues values{
        {"foreColor", nqtest::color(0.2, 0.4, 0.6, 0.5)},
        {"hForeColor", NQValue::null()},
        {"labelClass", NQValue::string("Caption")},
        {"fontSize", NQValue::real(12.5)},
        {"Elevation", NQValue::unsignedInteger(3)},
        {"ThemeAnimated", NQValue::boolean(true)},
        {"borderColor", NQValue::object(std::make_shared<NQDesignSystemTokenReference>("brand"))},
    };
    auto styleClass = std::make_shared<NQStyleClass>("Card", values);
    auto theme = NQTheme::create("Carmine");
    styleClass->setParentMember(theme);

    auto decoded = nqtest::roundTrip<NQStyleClass>(styleClass);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Card");
    EXPECT_EQ(decoded->parentMember(), nullptr);
    // Equal sizes together with the lookup of every name below rule out both lost and added
    // values.
    ASSERT_EQ(decoded->propertiesValuesByName().size(), values.size());
    for (const auto& [name, value] : values) {
        const NQValue restored = decoded->propertyValueForName(name);
        // Colours and token references come back as new objects, so they are compared by content.
        if (auto color = NQColorObject::colorFromValue(value)) {
            EXPECT_EQ(NQColorObject::colorFromValue(restored), color) << name;
        } else if (auto reference = value.asObjectOf<NQDesignSystemTokenReference>()) {
            auto restoredReference = restored.asObjectOf<NQDesignSystemTokenReference>();
            ASSERT_NE(restoredReference, nullptr);
            EXPECT_TRUE(restoredReference->isEqual(*reference));
        } else {
            EXPECT_EQ(restored, value) << name;
        }
    }
}

TEST(NQStyleClass, RefusesArchivesWithoutANameOrWithValuesThatAreNoDictionary) {
    EXPECT_EQ(nqtest::decodeImpostor<NQStyleClass>([](NQKeyedArchiver&) {}), nullptr);
    // The name is valid here; a text where the dictionary of values belongs is enough to refuse
    // the archive. Leaving the values out is allowed, as the next case shows.
    EXPECT_EQ(nqtest::decodeImpostor<NQStyleClass>([](NQKeyedArchiver& coder) {
                  coder.encodeString(std::string("Card"), "name.nq");
                  coder.encodeValue(NQValue::string("backColor"), "propertiesValuesByName.nq");
              }),
              nullptr);
    auto bare = nqtest::decodeImpostor<NQStyleClass>(
        [](NQKeyedArchiver& coder) { coder.encodeString(std::string("Card"), "name.nq"); });
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->hasAllPropertiesDefault());
}

TEST(NQColorObject, RefusesComponentsOutsideTheUnitRange) {
    auto color =
        nqtest::roundTrip<NQColorObject>(std::make_shared<NQColorObject>(NQColor{0.25, 0.5, 0.75, 1}));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->color(), (NQColor{0.25, 0.5, 0.75, 1}));
    // One value below the range, one above it, and NaN, which a check such as v < 0 || v > 1 would
    // let through because comparisons with NaN are false.
    for (double wrong : {-0.5, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(nqtest::decodeImpostor<NQColorObject>([wrong](NQKeyedArchiver& coder) {
                      coder.encodeDouble(0, "red.nq");
                      // Only green is out of range, so the refusal can't come from another
                      // component.
                      coder.encodeDouble(wrong, "green.nq");
                      coder.encodeDouble(0, "blue.nq");
                      coder.encodeDouble(1, "alpha.nq");
                  }),
                  nullptr)
            << wrong;
    }
}

} // namespace
