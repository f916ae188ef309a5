// The form kind: its call options made of seven keys, its two keywords, and
// what a design system's token references make of them.

#include "NQObjectsModel/actions/NQCallOptions.h"
#include "NQObjectsModel/actions/NQCallOptionsWithDesignSystemTokenReferences.h"
#include "NQObjectsModel/themes/NQThemeClassForm.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

// Form classes are read by two routes. One builds a class as a theme would and asks its getters,
// which fall back to parents and defaults. The other runs the kind's property helper as for a
// design system and looks at the raw stored values, where a token reference is kept as an object.
// Seven document keys feed the single callOptions property, so the tests also check when that
// object is stored at all.
std::shared_ptr<NQThemeClassForm> form(std::string_view metadata) {
    return std::static_pointer_cast<NQThemeClassForm>(
        NQThemeClass::make<NQThemeClassForm>("Form", nqtest::json(metadata)));
}

// The helper adds to the map it is given and is told which kind of style object the metadata
// belongs to; that argument decides whether text such as "$size" is kept as a reference. The
// results are keyed by property name, such as contentSizeChange, not by the document's
// content_size_change.
NQStyleClassPropertyValues designSystemValues(std::string_view metadata) {
    NQStyleClassPropertyValues values;
    NQThemeClassForm::themeClassKind().ownProperties->loadPropertiesValuesByName(
        values, nqtest::json(metadata), NQObjectType::DesignSystem);
    return values;
}

TEST(NQThemeClassForm, KeywordsAreWholeWordsWithTheirCase) {
    const auto scrolling = form(R"({"content_size_change": "scroll", "input_view_appearance": "nq_default",
                                    "Styles": [{"Name": "Tall", "content_size_change": "Scroll"}]})");
    EXPECT_EQ(scrolling->contentSizeChange(), NQFormContentSizeChangeType::Scroll);
    // The default keyword is stored as an explicit 0, which is not the same as storing nothing.
    EXPECT_EQ(scrolling->ownPropertyValueForName("inputViewAppearance"), NQValue::unsignedInteger(0));
    const auto tall = std::dynamic_pointer_cast<NQThemeClassForm>(scrolling->themeSubClassForName("Tall"));
    ASSERT_NE(tall, nullptr);
    // "Scroll" with a capital is no keyword, so nothing is stored for the nested class and its
    // getter goes on to the parent's value.
    EXPECT_TRUE(tall->ownPropertyValueForName("contentSizeChange").isAbsent());
    EXPECT_EQ(tall->contentSizeChange(), NQFormContentSizeChangeType::Scroll);
    // Without a parent the same word ends at the default, which proves that Tall's answer above
    // was inherited.
    EXPECT_EQ(form(R"({"content_size_change": "Scroll"})")->contentSizeChange(),
              NQFormContentSizeChangeType::Default);
    // A token reference is a word only in a design system.
    EXPECT_TRUE(form(R"({"content_size_change": "$size"})")->propertiesValuesByName().empty());
    EXPECT_NE(designSystemValues(R"({"content_size_change": "$size"})")
                  .at("contentSizeChange")
                  .asObjectOf<NQDesignSystemTokenReference>(),
              nullptr);
}

TEST(NQThemeClassForm, CallOptionsAreMadeOfTheirSevenKeys) {
    const auto popup = form(R"({"call_type": "popup", "enter_effect": ""})")->callOptions();
    EXPECT_EQ(popup->type(), NQCallOptionType::Popup);
    EXPECT_EQ(popup->enterEffect(), NQCallOptionEffect::Unset);
    // The close effect is left out of the document and reads as Unset, while a missing target size
    // reads as Default.
    EXPECT_EQ(popup->closeEffect(), NQCallOptionEffect::Unset);
    EXPECT_EQ(popup->targetSize(), NQCallOptionTargetSize::Default);
    EXPECT_EQ(popup->targetName(), std::nullopt);

    // The width is read from the key target_with. A bare number is taken as points, so 320 becomes
    // 320 points, and a percent sign changes the unit, so "50%" becomes 50 percent.
    const auto custom =
        form(R"({"target_size": "custom", "target_with": 320, "target_height": "50%"})")->callOptions();
    EXPECT_EQ(custom->targetSize(), NQCallOptionTargetSize::Custom);
    EXPECT_EQ(custom->targetSizeCustomWidth(), (_nqLayoutDimension{320, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(custom->targetSizeCustomHeight(), (_nqLayoutDimension{50, NQLayoutDimensionUnit::Percent}));

    // Custom sizes alone say nothing: no call options, and the getter's are empty.
    const auto sizesOnly = form(R"({"target_with": 320, "target_height": 200})");
    EXPECT_TRUE(sizesOnly->propertiesValuesByName().empty());
    // The getter still returns an object when nothing is stored, so what tells the two cases apart
    // is isEmpty and not a null pointer.
    EXPECT_TRUE(sizesOnly->callOptions()->isEmpty());

    // Call options are inherited like other properties: a child that sets none of the keys answers
    // its parent's.
    const auto parent = form(R"({"call_type": "callout", "Styles": [{"Name": "Child"}]})");
    const auto child = std::dynamic_pointer_cast<NQThemeClassForm>(parent->themeSubClassForName("Child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->callOptions()->type(), NQCallOptionType::Callout);
}

TEST(NQThemeClassForm, InADesignSystemCallOptionsKeepTheirTokenReferences) {
    // One key refers to a token and the other is a literal, so both forms have to live side by
    // side in one object.
    const auto withTokens = designSystemValues(R"({"enter_effect": "$entry", "call_type": "push"})")
                                .at("callOptions")
                                .asObjectOf<NQCallOptionsWithDesignSystemTokenReferences>();
    ASSERT_NE(withTokens, nullptr);
    // The reference is not resolved here, so the effect itself reads as Unset. Code that needs the
    // real effect has to look at the token as well.
    EXPECT_EQ(withTokens->enterEffect(), NQCallOptionEffect::Unset);
    ASSERT_NE(withTokens->enterEffectToken(), nullptr);
    EXPECT_EQ(withTokens->type(), NQCallOptionType::Push);
    // A literal leaves its token null, so a non-null token marks a value that is still to be
    // resolved.
    EXPECT_EQ(withTokens->typeToken(), nullptr);
    // Options that only refer to tokens are kept: their tokens give the values.
    EXPECT_NE(designSystemValues(R"({"call_type": "$presentation"})")
                  .at("callOptions")
                  .asObjectOf<NQCallOptionsWithDesignSystemTokenReferences>(),
              nullptr);
}

} // namespace
