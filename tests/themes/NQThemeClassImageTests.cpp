// The image kind: how an image fills its frame, its placeholder and loading
// indicator, and what it has of an attribute and of the motion and
// dimension groups.

#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/themes/NQThemeClassImage.h"
#include "themes/NQThemeKindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Image classes are built alone from JSON and read through their getters, while scale keywords and
// token conversion are also tested directly. A word that is not a keyword ends differently by
// route: a theme's class stores the default scale type, and a design system stores nothing.
// Besides its own keys the kind reads those of the motion, dimension and padding groups.
std::shared_ptr<NQThemeClassImage> image(std::string_view metadata) {
    return std::static_pointer_cast<NQThemeClassImage>(
        NQThemeClass::make<NQThemeClassImage>("Image", nqtest::json(metadata)));
}

TEST(NQThemeClassImage, ScaleTypesAreExactKeywords) {
    EXPECT_EQ(NQImageScaleTypeFromString("tile"), NQImageScaleType::Tile);
    // The keywords are matched whole and with their case: "9patch" means scale to fill, while
    // "Tile" falls back to fitting with the aspect kept, just as a missing word does.
    EXPECT_EQ(NQImageScaleTypeFromString("9patch"), NQImageScaleType::ScaleToFill);
    EXPECT_EQ(NQImageScaleTypeFromString("Tile"), NQImageScaleType::ScaleToFitKeepingAspect);
    EXPECT_EQ(NQImageScaleTypeFromString(""), NQImageScaleType::ScaleToFitKeepingAspect);
    EXPECT_EQ(NQImageScaleTypeFromString(std::nullopt), NQImageScaleType::ScaleToFitKeepingAspect);
    // This variant lets the caller choose the result for an unknown word. The fallback used here
    // differs from the usual one, so the test can tell them apart.
    EXPECT_EQ(NQImageScaleTypeFromStringWithDefault("fill", NQImageScaleType::ScaleAspectFillKeepingAspect),
              NQImageScaleType::ScaleAspectFillKeepingAspect);
    // A word that is no keyword: the default in a theme, nothing in a design system.
    EXPECT_EQ(image(R"j({"content_mode": "fill"})j")->ownPropertyValueForName("imgScaleType"),
              NQValue::unsignedInteger(0));
    EXPECT_TRUE(nqtest::designSystemValues(NQThemeClassImage::themeClassKind(), R"j({"content_mode": "fill"})j")
                    .empty());
}

TEST(NQThemeClassImage, AnImageThatSetsNothingHasTheDefaults) {
    const auto plain = image("{}");
    EXPECT_EQ(plain->scaleType(), NQImageScaleType::ScaleToFitKeepingAspect);
    EXPECT_EQ(plain->placeholderImage(), std::nullopt);
    EXPECT_FALSE(plain->imageLoadingIndicator());
    EXPECT_EQ(plain->motionEffectMaxVerticalOffset(), 0);
    // An unset dimension reads as 0, so a caller cannot tell it from a width that was set to 0.
    EXPECT_EQ(plain->width(), 0u);
    EXPECT_EQ(plain->height(), 0u);
    // Unlike the base kind, which answers the system's placeholder colour, an image has no default
    // for this one.
    EXPECT_EQ(plain->inviteMessageColor(), std::nullopt);
    EXPECT_TRUE(plain->newRequiredSubClassesClassesArray().empty());
}

TEST(NQThemeClassImage, ReadsItsOwnKeysAndThoseOfItsGroups) {
    // The image reference is an identifier followed by a name, and the getter answers only the
    // name, here "Wait".
    const auto set = image(
        R"j({"content_mode": "originalSize", "placeholder_image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Wait",
                              "image_loading_indicator": "true", "qvmotion_max_horizontal": 4, "width": 12.5,
                              "padding_left": 3})j");
    EXPECT_EQ(set->scaleType(), NQImageScaleType::OriginalSize);
    EXPECT_EQ(set->placeholderImage(), "Wait");
    EXPECT_TRUE(set->imageLoadingIndicator());
    EXPECT_EQ(set->motionEffectMaxHorizontalOffset(), 4);
    // Dimensions are whole numbers, so 12.5 loses its fraction and reads as 12.
    EXPECT_EQ(set->width(), 12u);
    EXPECT_EQ(set->padding().left, 3);
    EXPECT_EQ(image(R"j({"placeholder_image": ""})j")->placeholderImage(), std::nullopt);
}

TEST(NQThemeClassImage, TokensConvertAsThePropertiesExpect) {
    const NQStyleClassHelper& own = *NQThemeClassImage::themeClassKind().ownProperties;
    // The helper belongs to the kind and is only borrowed by reference. The lambda copies the text
    // into a string for the token value.
    const auto convert = [&own](std::string_view text, NQStyleClassPropertyName name) {
        return own.convertDesignSystemTokenValue(NQDesignSystemTokenValue(std::string(text)), name);
    };
    // The enumeration is stored as its number, so originalSize becomes 1.
    EXPECT_EQ(convert("originalSize", "imgScaleType"), NQValue::unsignedInteger(1));
    // An unknown word in a token gives nothing, where a theme's class would store the default 0.
    EXPECT_TRUE(convert("huge", "imgScaleType").isAbsent());
    // The text "true" is turned into a real boolean, the type this property stores.
    EXPECT_EQ(convert("true", "ilindicator"), NQValue::boolean(true));
    EXPECT_EQ(own.convertibleStyleClassPropertyNames(),
              (std::set<std::string, std::less<>>{"imgScaleType", "phimage", "ilindicator"}));
}

} // namespace
