// The group kind's caption and separator classes, by default the theme's
// label and group-separator classes, and "(none)" in a theme and in a
// design system.

#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassGroup.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

// Groups name two other classes, one for the caption and one for the separator, and the tests
// follow those names both through a loaded theme and through the kind's property helper. With
// nothing set, a group is given classes from its own set: a theme's group gets the theme's
// classes, and a default group the default ones. The helper is then run on one piece of metadata
// as a theme and as a design system, to show where the stored values differ. A theme that fails to
// load is returned as null.
std::shared_ptr<NQTheme> load(std::string_view document) {
    auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Meadow", nqtest::json(document), {});
    EXPECT_TRUE(theme.has_value()) << (theme ? "" : theme.error().description());
    return theme ? *theme : nullptr;
}

TEST(NQThemeClassGroupKinds, AGroupRefersToTheLabelAndSeparatorClassesOfItsTheme) {
    // Group names no classes, so it has to use the defaults, while Bare turns off only its
    // caption.
    const auto theme = load(R"j({"Styles": [{"Name": "Group", "Styles": [{"Name": "Bare",
                                            "ThemeCaptionClassReference": "(none)"}]}]})j");
    ASSERT_NE(theme, nullptr);
    const auto group = std::dynamic_pointer_cast<NQThemeClassGroup>(theme->themeClassForFullName("Group"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->type(), NQThemeClassType::Group);
    EXPECT_EQ(group->groupCaptionThemeClass(), theme->themeClassForFullName("TextBlock"));
    EXPECT_EQ(group->groupSeparatorThemeClass(), theme->themeClassForFullName("GroupSeparator"));
    const auto bare = std::dynamic_pointer_cast<NQThemeClassGroup>(theme->themeClassForFullName("Bare"));
    ASSERT_NE(bare, nullptr);
    // "(none)" is an answer of its own: neither the parent's caption class nor the default one
    // takes its place.
    EXPECT_EQ(bare->groupCaptionThemeClass(), nullptr);
    // Each reference is decided separately, so switching off the caption leaves the default
    // separator in place.
    EXPECT_NE(bare->groupSeparatorThemeClass(), nullptr);
    // The default group refers to the default classes.
    const auto defaultGroup =
        std::dynamic_pointer_cast<NQThemeClassGroup>(theme->defaultThemeClassForFullName("Group"));
    ASSERT_NE(defaultGroup, nullptr);
    EXPECT_EQ(defaultGroup->groupCaptionThemeClass(), theme->defaultThemeClassForFullName("TextBlock"));
    EXPECT_EQ(defaultGroup->groupSeparatorThemeClass(),
              theme->defaultThemeClassForFullName("GroupSeparator"));
}

TEST(NQThemeClassGroupKinds, NoneNamesNoClassInAThemeAndLeavesTheDefaultInADesignSystem) {
    const NQStyleClassHelper& own = *NQThemeClassGroup::themeClassKind().ownProperties;
    // The same metadata is loaded twice below, so a difference in the results can only come from
    // the object type passed along.
    const NQValue metadata = nqtest::json(R"j({"ThemeCaptionClassReference": "(none)",
                                             "ThemeGroupSeparatorClassReference": "$separator"})j");
    NQStyleClassPropertyValues inTheme;
    own.loadPropertiesValuesByName(inTheme, metadata, NQObjectType::Theme);
    // A theme stores an entry for "(none)", and that entry is what keeps the default from
    // applying.
    EXPECT_EQ(inTheme.at("groupCaptionClass"), NQValue::string(""));
    NQStyleClassPropertyValues inDesignSystem;
    own.loadPropertiesValuesByName(inDesignSystem, metadata, NQObjectType::DesignSystem);
    // A design system stores no entry at all, so a later lookup finds nothing and can go on to the
    // default.
    EXPECT_FALSE(inDesignSystem.contains("groupCaptionClass"));
    // Text starting with a dollar sign is kept as a reference object, to be resolved later, and
    // not as a class name.
    EXPECT_NE(inDesignSystem.at("groupSeparatorClass").asObjectOf<NQDesignSystemTokenReference>(), nullptr);
    // A token whose value turns out to be "(none)" follows the same rule as the word written
    // directly: nothing is stored. Other text passes through as the class name.
    EXPECT_TRUE(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("(none)"), "groupCaptionClass")
                    .isAbsent());
    EXPECT_EQ(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("Caption"), "groupCaptionClass"),
              NQValue::string("Caption"));
}

} // namespace
