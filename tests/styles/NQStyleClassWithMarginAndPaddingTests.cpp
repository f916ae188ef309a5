/*
 * Checks that margins and paddings are read from metadata, completed by a default resolver and
 * mirrored when the current language runs from right to left. Both helpers go through the same
 * table of cases, so they are held to the same rules under their own property names. The fixture
 * makes a language current first, because the getters depend on the global layout direction and
 * not on an argument. The last test covers token conversion, which does not involve the direction.
 */
#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"
#include "resources/NQResourcesTestSupport.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Margin = NQStyleClassWithMarginHelper;
using Padding = NQStyleClassWithPaddingHelper;
using Values = std::map<std::string, NQValue, std::less<>>;

// One document with margin and padding keys side by side, so that a single expected quad serves
// both helpers.
struct SidesCase {
    const char* what;
    const char* metadata;
    // What the resolver answers for sides that the class does not settle itself.
    Values defaults;
    // The four numbers stand for top, right, bottom and left: a left of 10 and a right of 2 are
    // written {0, 2, 0, 10}.
    _nqLayoutQuadDimension leftToRight;
    _nqLayoutQuadDimension rightToLeft;
};

// Mirroring swaps right and left and leaves top and bottom alone, so {0, 2, 0, 10} becomes {0, 10,
// 0, 2}. It comes after the defaults are applied: a default left of 6 ends up on the right. A
// default given as the string "4" is no number and counts as 0.
const SidesCase sidesCases[] = {
    {"a measure with a unit",
     R"({"margin_top": "8dip", "padding_top": "8dip"})",
     {},
     {8, 0, 0, 0},
     {8, 0, 0, 0}},
    {"left and right",
     R"({"margin_left": 10, "margin_right": 2, "padding_left": "10px", "padding_right": "2"})",
     {},
     {0, 2, 0, 10},
     {0, 10, 0, 2}},
    {"equal left and right",
     R"({"margin_left": 5, "margin_right": 5, "padding_left": 5, "padding_right": 5})",
     {},
     {0, 5, 0, 5},
     {0, 5, 0, 5}},
    // A negative text stores nothing; a negative number is stored but is no length: the default answers.
    {"negative lengths",
     R"({"margin_top": "-4", "padding_top": -4, "margin_bottom": -1, "padding_bottom": "-1"})",
     {{"marginTop", NQValue::integer(3)}, {"paddingTop", NQValue::integer(3)}},
     {3, 0, 0, 0},
     {3, 0, 0, 0}},
    {"a default side",
     R"({"margin_top": 1, "padding_top": 1})",
     {{"marginLeft", NQValue::integer(6)}, {"paddingLeft", NQValue::integer(6)}},
     {1, 0, 0, 6},
     {1, 6, 0, 0}},
    {"numbers not finite or of another kind",
     R"({"margin_top": "1e999", "padding_top": "1e999"})",
     {{"marginRight", NQValue::string("4")}, {"paddingRight", NQValue::string("4")}},
     {0, 0, 0, 0},
     {0, 0, 0, 0}},
};

// A right-to-left language made current, or a left-to-right one.
class NQStyleClassWithMarginAndPadding : public nqtest::CurrentLanguageTest {
protected:
    void useLanguage(const std::string& name) {
        auto resources =
            NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
        // The resources have to be current before the static update below, which takes no argument
        // and so works on global state.
        makeCurrent(resources);
        ASSERT_TRUE(resources->setCurrentLanguageNamed(name));
        // What a change of the current model does: the chosen language's direction applies.
        NQResources::updateCurrentLanguageLocaleForceLayoutDirection();
    }

    static std::shared_ptr<NQStyleClass> loaded(const char* metadata) {
        return NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Sides", nqtest::json(metadata));
    }

    // A fixture member, so both helpers stay registered for the whole body of a test, including
    // the calls to loaded().
    nqtest::ScopedHelperStyleClass kind{{&Margin::shared(), &Padding::shared()}, NQObjectType::Theme};
};

TEST_F(NQStyleClassWithMarginAndPadding, AnswerFourSidesMirroredInARightToLeftLanguage) {
    for (const char* language : {"English", "Arabic"}) {
        useLanguage(language);
        const bool rightToLeft = std::string(language) == "Arabic";
        // A precondition for the loop: if the language change had not reached the global
        // direction, the expected quads below would be the wrong ones.
        ASSERT_EQ(NQExecutionEnvironmentHelper::isLayoutDirectionRightToLeft(), rightToLeft);
        for (const SidesCase& testCase : sidesCases) {
            auto styleClass = loaded(testCase.metadata);
            auto defaults = nqtest::table(testCase.defaults);
            const _nqLayoutQuadDimension expected = rightToLeft ? testCase.rightToLeft : testCase.leftToRight;
            const std::string what = std::string(testCase.what) + " in " + language;
            EXPECT_EQ(Margin::marginFromStyleClass(styleClass, defaults), expected) << what;
            EXPECT_EQ(Padding::paddingFromStyleClass(styleClass, defaults), expected) << what;
            // The wrapper has to give the same mirrored sides as the static getter, with no second
            // swap on top.
            auto withMargin = Margin::styleClassWithMarginFrom(styleClass, defaults);
            ASSERT_NE(withMargin, nullptr);
            EXPECT_EQ(withMargin->margin(), expected) << what;
            EXPECT_EQ(Padding::styleClassWithPaddingFrom(styleClass, defaults)->padding(), expected) << what;
        }
    }
}

// Run in the right-to-left language, so that the mirroring also takes place where there is no
// class.
TEST_F(NQStyleClassWithMarginAndPadding, WithoutClassAndResolverAreZero) {
    useLanguage("Arabic");
    EXPECT_EQ(Margin::marginFromStyleClass(nullptr, nullptr), _nqLayoutQuadDimension::zero());
    EXPECT_EQ(Padding::paddingFromStyleClass(nullptr, nullptr), _nqLayoutQuadDimension::zero());
    // With neither a class nor a resolver there is nothing to wrap, so the answer is null, whereas
    // the getters above answer zero sides.
    EXPECT_EQ(Margin::styleClassWithMarginFrom(nullptr, nullptr), nullptr);
    // Only a resolver: its sides, mirrored.
    auto defaults = nqtest::table({{"paddingLeft", NQValue::integer(2)}});
    EXPECT_EQ(Padding::paddingFromStyleClass(nullptr, defaults), (_nqLayoutQuadDimension{0, 2, 0, 0}));
}

TEST_F(NQStyleClassWithMarginAndPadding, ConvertTokenTextsAsMeasures) {
    EXPECT_EQ(Margin::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("12pt"), "marginLeft"),
              NQValue::real(12));
    EXPECT_TRUE(Padding::shared()
                    .convertDesignSystemTokenValue(NQDesignSystemTokenValue("-3"), "paddingTop")
                    .isAbsent());
    // The padding helper leaves a text for a margin property as it is. The same "-3" for its own
    // "paddingTop" is rejected as a negative length.
    EXPECT_EQ(Padding::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("-3"), "marginTop"),
              NQValue::string("-3"));
    EXPECT_EQ(Margin::shared().convertibleStyleClassPropertyNames(),
              (std::set<std::string, std::less<>>{"marginTop", "marginRight", "marginBottom", "marginLeft"}));
}

} // namespace
