/*
 * Checks how a class finds its transformation by name and how its animation settings are read. The
 * lookup goes through the style object that owns the class, or through the current model's style
 * object when there is no class. Durations are given in milliseconds and stored in seconds, both
 * from metadata and from tokens. Getters for unset values return the caller's fallback, while the
 * wrapper uses a fixed one.
 */
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithTransformationHelper.h"
#include "NQObjectsModel/styles/NQTransformation.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Helper = NQStyleClassWithTransformationHelper;

// A style object with the transformations "Slide" and "Fade" and a class of the transformation group.
class NQStyleClassWithTransformationFixture : public testing::Test {
protected:
    // Reads a class and ties it to the fixture's style object. That object does not list the
    // class; the parent link is what the transformation lookup needs.
    std::shared_ptr<NQStyleClass> owned(const char* metadata) {
        auto styleClass =
            NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Moving", nqtest::json(metadata));
        styleClass->setParentMember(styleObject);
        return styleClass;
    }
    // Makes a style object with no classes and one transformation of the given name, so a test can
    // tell by the name which object answered.
    static std::shared_ptr<nqtest::TestStyleObject> makeStyleObject(const char* transformation) {
        auto made =
            std::make_shared<nqtest::TestStyleObject>("Looks", std::vector<std::shared_ptr<NQStyleClass>>{},
                                                      std::vector<std::shared_ptr<NQTransformation>>{},
                                                      std::vector<std::shared_ptr<NQStyleCustomFont>>{});
        made->addTransformation(transformation,
                                NQValue::dictionary({{"nqrotate_value", NQValue::integer(90)}}));
        return made;
    }

    nqtest::ScopedHelperStyleClass kind{{&Helper::shared()}, NQObjectType::Theme};
    // Stays alive as long as the fixture, and so for as long as the classes from owned() are
    // queried.
    std::shared_ptr<nqtest::TestStyleObject> styleObject = makeStyleObject("SlideIn");
};

TEST_F(NQStyleClassWithTransformationFixture, FindsTheTransformationOfTheClassesStyleObjectInAnyCase) {
    auto moving = owned(R"({"ThemeTransformationReference": "SLIDEIN"})");
    auto found = Helper::transformationFromStyleClass(moving, nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "SlideIn");
    // A name that the style object does not know gives null and not some other transformation.
    EXPECT_EQ(
        Helper::transformationFromStyleClass(owned(R"({"ThemeTransformationReference": "Spin"})"), nullptr),
        nullptr);
    auto empty = owned(R"({"ThemeTransformationReference": ""})");
    EXPECT_EQ(Helper::transformationFromStyleClass(
                  empty, nqtest::table({{"ThemeTransformationReference", NQValue::string("slidein")}})),
              nullptr);
    // A class without a style object finds nothing.
    auto loose = NQStyleClass::withMetadata<nqtest::HelperStyleClass>(
        "Loose", nqtest::json(R"({"ThemeTransformationReference": "SlideIn"})"));
    EXPECT_EQ(Helper::transformationFromStyleClass(loose, nullptr), nullptr);
}

TEST_F(NQStyleClassWithTransformationFixture, WithoutAClassAsksTheCurrentStyleObject) {
    // Declared before the test sets a current model of its own further down, so that the change is
    // confined to this scope.
    NQScopedCurrentModel currentModel;
    auto defaults = nqtest::table({{"ThemeTransformationReference", NQValue::string("fadeout")}});
    // The name is known from the defaults, but no model is current yet, so there is no style
    // object to search.
    EXPECT_EQ(Helper::transformationFromStyleClass(nullptr, defaults), nullptr);
    auto model = NQModel::create(NQKBObjectsModel::create());
    // "FadeOut" exists in the current model's style object and not in the fixture's, which holds
    // "SlideIn". Finding it shows that the current one was asked.
    model->setCurrentStyleObject(makeStyleObject("FadeOut"));
    NQModel::setCurrentModel(model);
    auto found = Helper::transformationFromStyleClass(nullptr, defaults);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "FadeOut");
    auto wrapped = Helper::styleClassWithTransformationFrom(nullptr, defaults);
    ASSERT_NE(wrapped, nullptr);
    // The wrapper hands out the same object that the getter found, not a copy.
    EXPECT_EQ(wrapped->transformation(), found);
}

TEST_F(NQStyleClassWithTransformationFixture, StoresTheDurationInSecondsAndAnswersTheUnresolvedValues) {
    auto timed = owned(R"({"AnimationDuration": 250})");
    // 250 milliseconds become 0.25 seconds on loading, so the getters below do not convert again.
    EXPECT_EQ(timed->propertyValueForName("AnimationDuration"), NQValue::real(0.25));
    // The 7 is the caller's fallback in seconds. It is ignored here because the class has a
    // duration, and returned below for a class that has none.
    EXPECT_EQ(Helper::animationDurationFromStyleClass(timed, nullptr, 7), 0.25);
    EXPECT_EQ(Helper::animationDurationNumberFromStyleClass(owned("{}"), nullptr), std::nullopt);
    EXPECT_EQ(Helper::animationDurationFromStyleClass(owned("{}"), nullptr, 7), 7);
    // A negative duration is dropped on loading, so the class stays as if nothing had been given.
    EXPECT_TRUE(owned(R"({"AnimationDuration": -250})")->hasAllPropertiesDefault());

    auto still = owned("{}");
    // For an unset flag the wrapper answers false, while the static getter answers whatever the
    // caller passes. A stored value beats that fallback, also when it is written as the text
    // "false".
    EXPECT_FALSE(Helper::styleClassWithTransformationFrom(still, nullptr)->animated());
    EXPECT_TRUE(Helper::animatedFromStyleClass(still, nullptr, true));
    EXPECT_FALSE(Helper::animatedFromStyleClass(owned(R"({"ThemeAnimated": "false"})"), nullptr, true));
    EXPECT_TRUE(Helper::animatedFromStyleClass(owned(R"({"ThemeAnimated": true})"), nullptr, false));
    EXPECT_EQ(Helper::styleClassWithTransformationFrom(timed, nullptr)->animationDuration(), 0.25);
}

// Tokens arrive as text and are converted by property: "1500" becomes 1.5 seconds, "soon" is no
// number and becomes absent, a transformation name stays a string and "true" becomes a boolean.
TEST(NQStyleClassWithTransformationHelper, ConvertsTokenValues) {
    const NQStyleClassWithTransformationHelper& helper = Helper::shared();
    EXPECT_EQ(helper.convertDesignSystemTokenValue(NQDesignSystemTokenValue("1500"), "AnimationDuration"),
              NQValue::real(1.5));
    EXPECT_TRUE(helper.convertDesignSystemTokenValue(NQDesignSystemTokenValue("soon"), "AnimationDuration")
                    .isAbsent());
    EXPECT_EQ(helper.convertDesignSystemTokenValue(NQDesignSystemTokenValue("Slide"),
                                                   "ThemeTransformationReference"),
              NQValue::string("Slide"));
    EXPECT_EQ(helper.convertDesignSystemTokenValue(NQDesignSystemTokenValue("true"), "ThemeAnimated"),
              NQValue::boolean(true));
    EXPECT_EQ(helper.convertibleStyleClassPropertyNames().size(), 3u);
}

} // namespace
