/*
 * Checks where NQStyleClassHelper looks for a property and when it moves on to the next source.
 * The order is overrides, then the style class, then the default resolver, and an answer of the
 * wrong kind or one refused by the filter counts as none. Table rows describe the sources;
 * resolve() picks the helper function for the row and wraps its answer in an NQValue so that one
 * comparison serves all kinds. The remaining tests cover the choice of the resolver, the
 * conversion of token texts by property name, and the lookup of a style class named by a property.
 */
#include "NQFoundation/core/NQBoxedValue.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyDefaultResolverWithBlock.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"
#include "model/NQModelTestSupport.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using Values = std::map<std::string, NQValue, std::less<>>;
using Helper = NQStyleClassHelper;

enum class Kind { Color, String, Number, Code, Any };

// One resolution: what each source answers (none: no such source), the kind
// asked for, an optional filter, and the answer expected (absent: none).
struct ResolutionCase {
    const char* title;
    // std::nullopt passes a null source, while an empty Values passes a source that is asked and
    // has no answer. Both must let the search go on.
    std::optional<Values> overrides;
    std::optional<Values> styleClass;
    std::optional<Values> resolver;
    Kind kind;
    // Returns true for a value to refuse, the reverse of the filter the helper takes. An empty
    // function refuses nothing, and rows of Kind::Code ignore it.
    std::function<bool(const NQValue&)> reject;
    NQValue expected;
};

void PrintTo(const ResolutionCase& testCase, std::ostream* stream) {
    *stream << testCase.title;
}

const NQValue red = nqtest::color(1, 0, 0);
const NQValue blue = nqtest::color(0, 0, 1);

// The answer of the resolution of the kind, as a value.
NQValue resolve(const ResolutionCase& testCase, const std::shared_ptr<NQStyleClass>& styleClass,
                const Helper::Resolver& resolver, const Helper::Overrides& overrides) {
    constexpr NQStyleClassPropertyName name = "p";
    // Builds the filter for one kind. box turns the typed value into an NQValue so that reject can
    // judge it; the result is true when the value may be used. With reject set to isRed, a red
    // colour gives false and the search moves on, a blue one gives true.
    const auto rejecting = [&testCase](auto box) {
        // box is captured by copy because it is a parameter that ends when this lambda returns,
        // before the filter is called; testCase outlives the whole resolution.
        return
            [&testCase, box](const auto& value) { return !testCase.reject || !testCase.reject(box(value)); };
    };
    switch (testCase.kind) {
    case Kind::Color: {
        auto filter = rejecting([](const NQColor& color) { return NQColorObject::value(color); });
        auto color = Helper::colorProperty(name, styleClass, resolver, overrides, filter);
        return color ? NQColorObject::value(*color) : NQValue();
    }
    case Kind::String: {
        auto text =
            Helper::stringProperty(name, styleClass, resolver, overrides,
                                   rejecting([](const std::string& text) { return NQValue::string(text); }));
        return text ? NQValue::string(*text) : NQValue();
    }
    // The answer is a double, whatever number the source stored: integer(4) from the resolver
    // comes out as real(4).
    case Kind::Number: {
        auto number = Helper::numberProperty(name, styleClass, resolver, overrides,
                                             rejecting([](double number) { return NQValue::real(number); }));
        return number ? NQValue::real(*number) : NQValue();
    }
    // Only whole numbers from 0 to 255 fit. 300 in the class is skipped and the resolver's 2 is
    // taken; -1 and 2.5 without a resolver give no answer.
    case Kind::Code: {
        auto code = Helper::typedProperty<uint8_t>(name, styleClass, resolver, overrides);
        return code ? NQValue::unsignedInteger(*code) : NQValue();
    }
    // A stored null counts as an answer here and ends the search, whereas for Kind::Color it is
    // passed over and the resolver is asked.
    case Kind::Any:
        return Helper::property(name, styleClass, resolver, overrides,
                                rejecting([](const NQValue& value) { return value; }));
    }
    return {};
}

class NQStyleClassHelperResolution : public testing::TestWithParam<ResolutionCase> {};

TEST_P(NQStyleClassHelperResolution, AsksOverridesThenTheClassThenTheResolver) {
    const ResolutionCase& testCase = GetParam();
    const auto source = [](const std::optional<Values>& values) {
        return values ? nqtest::table(*values) : nullptr;
    };
    auto overrides = source(testCase.overrides);
    auto resolver = source(testCase.resolver);
    std::shared_ptr<NQStyleClass> styleClass;
    if (testCase.styleClass) {
        NQStyleClassPropertyValues values(testCase.styleClass->begin(), testCase.styleClass->end());
        styleClass = std::make_shared<NQStyleClass>("Card", values);
    }
    const NQValue answer = resolve(testCase, styleClass, resolver, overrides);
    EXPECT_TRUE(nqtest::sameStyleValue(answer, testCase.expected)) << answer.description();
    // The overrides and the resolver are asked about the class, even when there is none.
    for (const auto& asked : {overrides, resolver}) {
        // A source that is null or was not asked gives an empty list, so this loop checks whom a
        // source was asked about, not that it was asked. The conditional yields a temporary
        // vector, which the range-based loop keeps alive until it ends.
        for (const auto& askedClass :
             asked ? asked->askedWith : std::vector<std::shared_ptr<NQStyleClass>>{}) {
            EXPECT_EQ(askedClass, styleClass);
        }
    }
}

const auto isRed = [](const NQValue& value) { return nqtest::sameStyleValue(value, red); };

// The pair of rows using isRed shows that the filter applies to the resolver too: red in the class
// is refused and the resolver's blue wins, but red in both gives no answer. A kind that doesn't
// match is skipped in the same way: the text "12" in the overrides is no number, so the class
// gives 10. An infinite number is also passed over, and the resolver's 4 is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQStyleClassHelperResolution,
    testing::Values(ResolutionCase{"an override wins over the class",
                                   Values{{"p", blue}},
                                   Values{{"p", red}},
                                   std::nullopt,
                                   Kind::Color,
                                   {},
                                   blue},
                    ResolutionCase{"an override answering nothing leaves the class",
                                   Values{},
                                   Values{{"p", red}},
                                   std::nullopt,
                                   Kind::Color,
                                   {},
                                   red},
                    ResolutionCase{"an override of the wrong kind is skipped",
                                   Values{{"p", NQValue::string("12")}},
                                   Values{{"p", NQValue::real(10)}},
                                   std::nullopt,
                                   Kind::Number,
                                   {},
                                   NQValue::real(10)},
                    ResolutionCase{"the resolver answers what the class does not set",
                                   std::nullopt,
                                   Values{},
                                   Values{{"p", red}},
                                   Kind::Color,
                                   {},
                                   red},
                    ResolutionCase{"a rejected class value lets the resolver answer", std::nullopt,
                                   Values{{"p", red}}, Values{{"p", blue}}, Kind::Color, isRed, blue},
                    ResolutionCase{"a rejected default is none", std::nullopt, Values{{"p", red}},
                                   Values{{"p", red}}, Kind::Color, isRed, NQValue()},
                    ResolutionCase{"without a class the resolver is asked",
                                   std::nullopt,
                                   std::nullopt,
                                   Values{{"p", NQValue::string("Caption")}},
                                   Kind::String,
                                   {},
                                   NQValue::string("Caption")},
                    ResolutionCase{"without a class or a resolver there is nothing",
                                   std::nullopt,
                                   std::nullopt,
                                   std::nullopt,
                                   Kind::Any,
                                   {},
                                   NQValue()},
                    ResolutionCase{"a text of digits is no number",
                                   std::nullopt,
                                   Values{{"p", NQValue::string("12")}},
                                   std::nullopt,
                                   Kind::Number,
                                   {},
                                   NQValue()},
                    ResolutionCase{"the null value is no colour",
                                   std::nullopt,
                                   Values{{"p", NQValue::null()}},
                                   Values{{"p", blue}},
                                   Kind::Color,
                                   {},
                                   blue},
                    ResolutionCase{"the null value is a value",
                                   std::nullopt,
                                   Values{{"p", NQValue::null()}},
                                   Values{{"p", blue}},
                                   Kind::Any,
                                   {},
                                   NQValue::null()},
                    ResolutionCase{"a byte code is a whole number up to 255",
                                   std::nullopt,
                                   Values{{"p", NQValue::integer(300)}},
                                   Values{{"p", NQValue::unsignedInteger(2)}},
                                   Kind::Code,
                                   {},
                                   NQValue::unsignedInteger(2)},
                    ResolutionCase{"a negative number is no byte code",
                                   std::nullopt,
                                   Values{{"p", NQValue::integer(-1)}},
                                   std::nullopt,
                                   Kind::Code,
                                   {},
                                   NQValue()},
                    ResolutionCase{"a fraction is no byte code",
                                   std::nullopt,
                                   Values{{"p", NQValue::real(2.5)}},
                                   std::nullopt,
                                   Kind::Code,
                                   {},
                                   NQValue()},
                    ResolutionCase{"an infinite number is no number",
                                   std::nullopt,
                                   Values{{"p", NQValue::real(std::numeric_limits<double>::infinity())}},
                                   Values{{"p", NQValue::integer(4)}},
                                   Kind::Number,
                                   {},
                                   NQValue::real(4)}),
    [](const testing::TestParamInfo<ResolutionCase>& info) { return "Case" + std::to_string(info.index); });

TEST(NQStyleClassHelper, ChoosesTheClassAsItsOwnDefaultResolver) {
    // ChainedStyleClass is a style class and a default resolver at once, so
    // propertyDefaultResolver can return the class itself.
    auto themeLike = std::make_shared<nqtest::ChainedStyleClass>("Card", NQStyleClassPropertyValues{});
    auto plain = std::make_shared<NQStyleClass>("Card");
    auto block = std::make_shared<NQStyleClassPropertyDefaultResolverWithBlock>(
        [](const std::shared_ptr<NQStyleClass>&, NQStyleClassPropertyName) { return NQValue::string("x"); });

    // The class takes precedence over the block passed in. The cast is needed because the resolver
    // base of the object may lie at another address than the object itself.
    EXPECT_EQ(Helper::propertyDefaultResolver(themeLike, block).get(),
              static_cast<NQStyleClassPropertyDefaultResolver*>(themeLike.get()));
    EXPECT_EQ(Helper::propertyDefaultResolver(plain, block), block);
    EXPECT_EQ(Helper::propertyDefaultResolver(plain, nullptr), nullptr);
    EXPECT_EQ(Helper::property("p", plain, block), NQValue::string("x"));
}

TEST(NQStyleClassHelper, ConvertsTokenTextsOfOtherPropertiesAsTheyAre) {
    const NQDesignSystemTokenValue twelve("12");
    // The property name decides the conversion: the border helper leaves "12" a text for fontSize,
    // which is not one of its own, and makes it the number 12 for borderWidth.
    EXPECT_EQ(NQStyleClassWithBorderHelper::shared().convertDesignSystemTokenValue(twelve, "fontSize"),
              NQValue::string("12"));
    EXPECT_EQ(NQStyleClassWithBorderHelper::shared().convertDesignSystemTokenValue(twelve, "borderWidth"),
              NQValue::real(12));
}

// ---- Style-class references ----

class NQStyleClassReference : public testing::Test {
protected:
    // Runs after the members below are initialised and before each test, so every test starts with
    // a new style object and a resolver that hasn't been asked yet.
    void SetUp() override {
        // Differs in case from the class named "Caption" added next; the lookup has to find it all
        // the same.
        NQStyleClassPropertyValues values{{"labelClass", NQValue::string("caption")}};
        styleObject->addStyleClass(std::make_shared<NQDesignSystemStyleClass>("Caption"));
        styleObject->addStyleClass(std::make_shared<NQDesignSystemStyleClass>("Title"));
        card = std::make_shared<NQStyleClass>("Card", values);
        // The parent is where the helper searches for the named class.
        card->setParentMember(styleObject);
    }

    // Kept here for the whole test because a style class holds its owner only weakly.
    std::shared_ptr<NQDesignSystemObject> styleObject = std::make_shared<NQDesignSystemObject>("Unanimo");
    std::shared_ptr<NQStyleClass> card;
    // Names another class than card does, so the class found tells which source gave the name:
    // Caption for the class, Title for this resolver.
    std::shared_ptr<nqtest::TableValues> defaults = nqtest::table({{"labelClass", NQValue::string("Title")}});
};

TEST_F(NQStyleClassReference, FindsTheNamedClassInTheClasssStyleObject) {
    auto found = Helper::styleClassProperty("labelClass", card, defaults);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "Caption");
    EXPECT_EQ(Helper::styleClassProperty("readonlyClass", card, defaults), nullptr);
}

TEST_F(NQStyleClassReference, TakesTheDefaultsNameWhenTheClassGivesNone) {
    auto bare = std::make_shared<NQStyleClass>("Bare");
    bare->setParentMember(styleObject);
    auto found = Helper::styleClassProperty("labelClass", bare, defaults);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "Title");
}

TEST_F(NQStyleClassReference, AnEmptyNameRefersToNoClassWithoutAskingTheDefault) {
    // An empty name is an answer, not a gap: the search ends there, although the resolver could
    // have given "Title".
    auto none = std::make_shared<NQStyleClass>(
        "None", NQStyleClassPropertyValues{{"labelClass", NQValue::string("")}});
    none->setParentMember(styleObject);
    EXPECT_EQ(Helper::styleClassProperty("labelClass", none, defaults), nullptr);
    // Shows that the resolver was not reached; a null result alone could also come from a failed
    // lookup.
    EXPECT_TRUE(defaults->askedWith.empty());
}

TEST_F(NQStyleClassReference, WithoutAClassLooksInTheCurrentStyleObject) {
    EXPECT_EQ(Helper::styleClassProperty("labelClass", nullptr, nullptr), nullptr);
    auto model = NQModel::create(NQKBObjectsModel::create());
    // With no class there is no parent to search, so the current model's style object is used; it
    // has to be in place before the lookup.
    model->setCurrentStyleObject(styleObject);
    NQScopedCurrentModel current(model);
    auto found = Helper::styleClassProperty("labelClass", nullptr, defaults);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "Title");
}

} // namespace
