/*
 * Checks what background and border values a style class stores when it is loaded, and how the two
 * helpers turn them into colours, modes, widths and radii. The loading tests take a named class
 * out of a JSON fixture under a chosen object type and compare its raw stored values with a table.
 * The later tests call the helpers' static accessors with a style class, a default resolver and in
 * one test a set of overrides, so they show which source wins. The last tests go through the
 * wrapper interfaces, where a flag decides whether the resolver is asked.
 */
#include "NQFoundation/core/NQBoxedValue.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace {

using Background = NQStyleClassWithBackgroundHelper;
using Border = NQStyleClassWithBorderHelper;
using Values = std::map<std::string, NQValue, std::less<>>;

// The classes of the fixture, loaded by the background and border helpers.
class NQBackgroundAndBorderFixture {
public:
    // The type matters as much as the JSON: the class "Unknown" stores two null colours when read
    // as a Theme and nothing when read as a DesignSystem. A test therefore builds its own fixture
    // with the type it needs.
    explicit NQBackgroundAndBorderFixture(NQObjectType type)
        : _kind({&Background::shared(), &Border::shared()}, type),
          _styleObject(nqtest::loadStyleObject(nqtest::styleFixture("looks.theme.json"))) {}

    // A missing class, or a style object that did not load, gives null and a non-fatal failure, so
    // the caller goes on running. A test that dereferences the result needs its own ASSERT, as the
    // loading test has.
    std::shared_ptr<NQStyleClass> styleClass(const std::string& name) const {
        auto styleClass = _styleObject ? _styleObject->styleClassForName(name) : nullptr;
        EXPECT_NE(styleClass, nullptr) << name;
        return styleClass;
    }

private:
    // Must stay declared before _styleObject. Members are built in declaration order, and the load
    // in the second one has to run while this scope holds. They are destroyed in reverse, so the
    // scope also outlasts the loaded classes.
    nqtest::ScopedHelperStyleClass _kind;
    std::shared_ptr<nqtest::TestStyleObject> _styleObject;
};

// One row of the loading table. The values in stored are the complete expected set, not a sample,
// because the test compares the sizes too.
struct StoredCase {
    const char* className;
    NQObjectType type;
    Values stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const StoredCase& testCase, std::ostream* stream) {
    *stream << testCase.className;
}

class NQBackgroundAndBorderLoading : public testing::TestWithParam<StoredCase> {};

TEST_P(NQBackgroundAndBorderLoading, StoresTheGroupsValues) {
    const StoredCase& testCase = GetParam();
    NQBackgroundAndBorderFixture fixture(testCase.type);
    auto styleClass = fixture.styleClass(testCase.className);
    ASSERT_NE(styleClass, nullptr);
    const NQStyleClassPropertyValues& stored = styleClass->propertiesValuesByName();
    // The loop below looks up only the expected names, so this size check is what catches a value
    // stored in excess. For rows with an empty set, such as "Plain", it is the only check of the
    // contents. It does not stop the test, so the loop still names the values that differ.
    EXPECT_EQ(stored.size(), testCase.stored.size());
    for (const auto& [name, value] : testCase.stored) {
        EXPECT_TRUE(nqtest::sameStyleValue(styleClass->propertyValueForName(name), value))
            << name << ": " << styleClass->propertyValueForName(name).description();
    }
}

// Enumerated properties are stored as unsigned codes, and this makes the expected ones: for a
// border style 2 reads back as Dashed, 3 as Solid and 255 as Unset.
const NQValue byte(unsigned code) {
    return NQValue::unsignedInteger(code);
}

// The radius rows belong together: "Corners" expects a single borderRadius of 6, while "Uneven",
// whose bottom right corner is 4, expects four corner names and no borderRadius. "Negative" shows
// that out-of-range numbers are stored unchanged, so the accessors have to reject them on reading.
INSTANTIATE_TEST_SUITE_P(
    Fixture, NQBackgroundAndBorderLoading,
    testing::Values(StoredCase{"Plain", NQObjectType::Theme, {}},
                    StoredCase{"Card",
                               NQObjectType::Theme,
                               {{"backColor", nqtest::color(0.2, 0.4, 0.6)},
                                {"hBackColor", nqtest::color(1, 1, 1)},
                                {"bgimage", NQValue::string("Paper")},
                                {"highlightedBgimage", NQValue::string("PaperPressed")},
                                {"bgimagemode", byte(1)},
                                {"borderRadius", NQValue::integer(8)},
                                {"borderStyle", byte(2)},
                                {"borderWidth", NQValue::real(2)},
                                {"borderColor", nqtest::color(0, 0, 0)}}},
                    StoredCase{"Stretched",
                               NQObjectType::Theme,
                               {{"bgimagemode", byte(0)},
                                {"borderStyle", byte(255)},
                                {"borderWidth", NQValue::real(0.5)}}},
                    StoredCase{"Corners", NQObjectType::Theme, {{"borderRadius", NQValue::integer(6)}}},
                    StoredCase{"Uneven",
                               NQObjectType::Theme,
                               {{"bRadiusTL", NQValue::integer(6)},
                                {"bRadiusTR", NQValue::integer(6)},
                                {"bRadiusBL", NQValue::integer(6)},
                                {"bRadiusBR", NQValue::integer(4)}}},
                    StoredCase{"OneCorner", NQObjectType::Theme, {{"bRadiusTL", NQValue::integer(2)}}},
                    StoredCase{"Unknown",
                               NQObjectType::Theme,
                               {{"backColor", NQValue::null()}, {"borderColor", NQValue::null()}}},
                    StoredCase{"Unknown", NQObjectType::DesignSystem, {}},
                    StoredCase{"Negative",
                               NQObjectType::Theme,
                               {{"borderWidth", NQValue::integer(-3)},
                                {"borderRadius", NQValue::integer(-2)},
                                {"borderStyle", NQValue::integer(300)}}},
                    StoredCase{"Tokens",
                               NQObjectType::DesignSystem,
                               {{"backColor", nqtest::tokenReference("brand")},
                                {"borderStyle", nqtest::tokenReference("line")},
                                {"bgimagemode", nqtest::tokenReference("mode")},
                                {"borderWidth", nqtest::tokenReference("thin")},
                                {"borderRadius", nqtest::tokenReference("round")}}},
                    StoredCase{"Tokens",
                               NQObjectType::Theme,
                               // A theme reads the token texts as values: no colour, no style, lengths of 0.
                               {{"backColor", NQValue::null()},
                                {"bgimagemode", byte(0)},
                                {"borderWidth", NQValue::real(0)},
                                {"borderRadius", NQValue::real(0)}}}),
    [](const testing::TestParamInfo<StoredCase>& info) {
        // GoogleTest needs a unique name for each parameter, and "Unknown" and "Tokens" both occur
        // twice. The type as a suffix tells them apart, as in UnknownTheme and
        // UnknownDesignSystem. A new row that repeats both class and type would clash.
        return std::string(info.param.className) +
               (info.param.type == NQObjectType::Theme ? "Theme" : "DesignSystem");
    });

TEST(NQStyleClassWithBackgroundHelper, AnswersTheTypedValuesOfTheFixture) {
    NQBackgroundAndBorderFixture fixture(NQObjectType::Theme);
    auto card = fixture.styleClass("Card");
    // With a null resolver the answers can come only from the class. The colour was stored from
    // three components and comes back with an alpha of 1, and the stored mode code 1 comes back as
    // Tile.
    EXPECT_EQ(Background::backgroundColorFromStyleClass(card, nullptr), (NQColor{0.2, 0.4, 0.6, 1}));
    EXPECT_EQ(Background::highlightedBackgroundColorFromStyleClass(card, nullptr), (NQColor{1, 1, 1, 1}));
    EXPECT_EQ(Background::backgroundImageFromStyleClass(card, nullptr), "Paper");
    EXPECT_EQ(Background::highlightedBackgroundImageFromStyleClass(card, nullptr), "PaperPressed");
    EXPECT_EQ(Background::backgroundImageModeFromStyleClass(card, nullptr), NQBackgroundImageMode::Tile);

    auto plain = fixture.styleClass("Plain");
    // The two accessors report a missing mode differently: this one answers the enumerator Unset,
    // the shorter-named one below answers an empty optional.
    EXPECT_EQ(Background::backgroundImageModeFromStyleClass(plain, nullptr), NQBackgroundImageMode::Unset);
    EXPECT_EQ(Background::backgroundImageMode(plain, nullptr), std::nullopt);
    // A default of another kind counts as none.
    EXPECT_EQ(Background::backgroundImageMode(plain, nqtest::table({{"bgimagemode", NQValue::string("1")}})),
              std::nullopt);
    EXPECT_EQ(Background::backgroundImageMode(plain, nqtest::table({{"bgimagemode", byte(1)}})),
              NQBackgroundImageMode::Tile);

    // The null value a theme stores for a colour it cannot read stops nothing but is no colour.
    auto unknown = fixture.styleClass("Unknown");
    EXPECT_EQ(Background::backgroundColorFromStyleClass(unknown, nullptr), std::nullopt);
    // The class does hold an entry for backColor, yet the green of the resolver is answered. A
    // stored null must therefore not be taken for a value that hides the default.
    EXPECT_EQ(Background::backgroundColorFromStyleClass(
                  unknown, nqtest::table({{"backColor", nqtest::color(0, 1, 0)}})),
              (NQColor{0, 1, 0, 1}));
}

TEST(NQStyleClassWithBorderHelper, AnswersTheTypedValuesOfTheFixture) {
    NQBackgroundAndBorderFixture fixture(NQObjectType::Theme);
    auto card = fixture.styleClass("Card");
    // One stored borderRadius of 8 serves both forms: spread over four corners here and as a plain
    // number in the next check.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(card, nullptr), NQBordersRadius::all(8));
    EXPECT_EQ(Border::borderRadiusFromStyleClass(card, nullptr), 8);
    EXPECT_EQ(Border::borderStyleFromStyleClass(card, nullptr), NQBorderStyleType::Dashed);
    EXPECT_EQ(Border::borderWidthFromStyleClass(card, nullptr), 2);
    EXPECT_EQ(Border::borderColorFromStyleClass(card, nullptr), (NQColor{0, 0, 0, 1}));

    EXPECT_EQ(Border::bordersRadiusFromStyleClass(fixture.styleClass("Corners"), nullptr),
              NQBordersRadius::all(6));
    // The fields of NQBordersRadius run top left, top right, bottom left, bottom right: the stored
    // 4 of bRadiusBR ends up last. In the check that follows only bRadiusTL is stored, and with no
    // borderRadius to fall back on the other corners are 0.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(fixture.styleClass("Uneven"), nullptr),
              (NQBordersRadius{6, 6, 6, 4}));
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(fixture.styleClass("OneCorner"), nullptr),
              (NQBordersRadius{2, 0, 0, 0}));

    // An empty style is stored as not set; so are codes beyond a byte, and negative lengths are none.
    auto stretched = fixture.styleClass("Stretched");
    // Code 255 again has two readings, Unset from this accessor and an empty optional from the
    // next.
    EXPECT_EQ(Border::borderStyleFromStyleClass(stretched, nullptr), NQBorderStyleType::Unset);
    EXPECT_EQ(Border::borderStyle(stretched, nullptr), std::nullopt);
    auto negative = fixture.styleClass("Negative");
    // Both defaults here replace unusable stored numbers: the width of -3 gives way to 1, and the
    // style code 300 gives way to 3, which is Solid. The radius of -2 is read without a resolver
    // and ends as 0 in both of its forms.
    auto defaults = nqtest::table({{"borderWidth", NQValue::integer(1)}, {"borderStyle", byte(3)}});
    EXPECT_EQ(Border::borderWidthFromStyleClass(negative, defaults), 1);
    EXPECT_EQ(Border::borderRadiusFromStyleClass(negative, nullptr), 0);
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(negative, nullptr), NQBordersRadius::zero());
    EXPECT_EQ(Border::borderStyle(negative, defaults), NQBorderStyleType::Solid);
}

TEST(NQStyleClassWithBorderHelper, WalksTheParentsForEachCornerBeforeTheDefault) {
    // The chain is built from the top down because each class takes its parent as a constructor
    // argument.
    auto grandparent = std::make_shared<nqtest::ChainedStyleClass>(
        "Grandparent", NQStyleClassPropertyValues{{"bRadiusTL", NQValue::integer(10)}});
    auto parent = std::make_shared<nqtest::ChainedStyleClass>(
        "Parent", NQStyleClassPropertyValues{{"borderRadius", NQValue::integer(5)}}, grandparent);
    auto child = std::make_shared<nqtest::ChainedStyleClass>("Child", NQStyleClassPropertyValues{}, parent);
    // A corner's own name is searched through the whole chain before borderRadius is considered.
    // The top left corner takes 10 from the grandparent although the nearer parent has a
    // borderRadius of 5, and the other three corners find no name of their own and take the 5.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(child, child), (NQBordersRadius{10, 5, 5, 5}));

    auto lone = std::make_shared<NQStyleClass>(
        "Lone", NQStyleClassPropertyValues{{"bRadiusTR", NQValue::integer(7)}});
    // The class sets only the top right corner, so its 7 stays and the resolver's borderRadius of
    // 3 fills the other three.
    EXPECT_EQ(
        Border::bordersRadiusFromStyleClass(lone, nqtest::table({{"borderRadius", NQValue::integer(3)}})),
        (NQBordersRadius{3, 7, 3, 3}));
    // The resolver is never asked for the corners.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(lone, nqtest::table({{"bRadiusTL", NQValue::integer(3)}})),
              (NQBordersRadius{0, 7, 0, 0}));
    // A null class is accepted: without a resolver the radii are zero, and with one its
    // borderRadius goes to all four corners.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(nullptr, nullptr), NQBordersRadius::zero());
    EXPECT_EQ(
        Border::bordersRadiusFromStyleClass(nullptr, nqtest::table({{"borderRadius", NQValue::integer(3)}})),
        NQBordersRadius::all(3));
}

// A class that names itself its parent, as a corrupted cache could.
class LoopingStyleClass : public NQStyleClass {
public:
    using NQStyleClass::NQStyleClass;
    // Answers the object itself, so a walk that stops only at a null parent would go round for
    // ever.
    std::shared_ptr<NQStyleClass> parentClass() const override { return styleClass(); }
};

TEST(NQStyleClassWithBorderHelper, EndsAParentChainThatLoops) {
    auto looping = std::make_shared<LoopingStyleClass>(
        "Loop", NQStyleClassPropertyValues{{"bRadiusBL", NQValue::integer(1)}});
    // A walk without a guard would hang here instead of failing the expectation. The guard must
    // not lose the values met before the loop is noticed: bottom left keeps its 1 and the corners
    // found nowhere are 0.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(looping, nullptr), (NQBordersRadius{0, 0, 1, 0}));
}

TEST(NQStyleClassWithBorderHelper, TakesABoxedOverrideForTheCornersAndANumberForTheRadius) {
    auto lone = std::make_shared<NQStyleClass>(
        "Lone", NQStyleClassPropertyValues{{"borderRadius", NQValue::integer(2)}});
    // The third argument of the accessors holds overrides that come before the class. The same
    // name, borderRadius, may carry a box of four radii or a number, and each accessor accepts one
    // of the two kinds.
    auto boxed = nqtest::table({{"borderRadius", NQBoxedValue<NQBordersRadius>::value({1, 2, 3, 4})}});
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(lone, nullptr, boxed), (NQBordersRadius{1, 2, 3, 4}));
    // The box is of no use to the single-number accessor, which goes back to the stored 2 rather
    // than picking a corner.
    EXPECT_EQ(Border::borderRadiusFromStyleClass(lone, nullptr, boxed), 2);
    auto number = nqtest::table({{"borderRadius", NQValue::integer(9)}});
    // The reverse case: a plain 9 does not override the four corners, which stay at the stored 2,
    // but does override the single radius in the next check.
    EXPECT_EQ(Border::bordersRadiusFromStyleClass(lone, nullptr, number), NQBordersRadius::all(2));
    EXPECT_EQ(Border::borderRadiusFromStyleClass(lone, nullptr, number), 9);
}

// One conversion: the helper asked, the property the token is meant for, its text and the expected
// value. A row with NQValue() expects that the text cannot be converted.
struct TokenCase {
    const NQStyleClassHelper* helper;
    const char* property;
    const char* text;
    NQValue converted;
};

TEST(NQStyleClassWithBackgroundAndBorderHelpers, ConvertTokenValuesForTheirProperties) {
    // The property decides how a text is read. Colours are accepted in hex form but not as "red",
    // an image needs the identifier in front of its name and loses it, and keywords are
    // case-sensitive, so "solid" gives 3 and "Solid" nothing. A width drops its "px". borderColor
    // is not among the background helper's names, so that helper hands the text back as a string,
    // while the border helper makes a colour of it.
    const TokenCase cases[] = {
        {&Background::shared(), "backColor", "#FF0000", nqtest::color(1, 0, 0)},
        {&Background::shared(), "hBackColor", "red", NQValue()},
        {&Background::shared(), "bgimage", "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Logo",
         NQValue::string("Logo")},
        {&Background::shared(), "highlightedBgimage", "Logo", NQValue()},
        {&Background::shared(), "bgimagemode", "tile", byte(1)},
        {&Background::shared(), "bgimagemode", "", byte(0)},
        {&Background::shared(), "borderColor", "tile", NQValue::string("tile")},
        {&Border::shared(), "borderRadius", "4", NQValue::real(4)},
        {&Border::shared(), "bRadiusBR", "4", NQValue::real(4)},
        {&Border::shared(), "borderStyle", "solid", byte(3)},
        {&Border::shared(), "borderStyle", "Solid", NQValue()},
        {&Border::shared(), "borderWidth", "3px", NQValue::real(3)},
        {&Border::shared(), "borderColor", "#00F", nqtest::color(0, 0, 1)},
    };
    for (const TokenCase& testCase : cases) {
        const NQValue converted = testCase.helper->convertDesignSystemTokenValue(
            NQDesignSystemTokenValue(testCase.text), testCase.property);
        EXPECT_TRUE(nqtest::sameStyleValue(converted, testCase.converted))
            << testCase.property << " " << testCase.text;
    }
    // The background set is compared in full, so a newly convertible property has to be added
    // here.
    EXPECT_EQ(Background::shared().convertibleStyleClassPropertyNames(),
              (std::set<std::string, std::less<>>{"backColor", "hBackColor", "bgimage", "highlightedBgimage",
                                                  "bgimagemode"}));
    // Eight covers the shared radius, the four corners, the style, the width and the colour.
    EXPECT_EQ(Border::shared().convertibleStyleClassPropertyNames().size(), 8u);
    // Comparing addresses shows that repeated calls answer the same set object instead of building
    // a new one, so a reference to it can be kept between calls.
    EXPECT_EQ(&Border::shared().convertibleStyleClassPropertyNames(),
              &Border::shared().convertibleStyleClassPropertyNames());
}

// ---- The helper interfaces and their wrappers ----

class ThemeLikeWithBorder : public nqtest::ChainedStyleClass, public NQStyleClassWithBorder {
public:
    using ChainedStyleClass::ChainedStyleClass;
    // Both bases offer styleClass(). The qualified call picks the one of NQStyleClass and keeps
    // this override from calling itself.
    std::shared_ptr<NQStyleClass> styleClass() const override { return NQStyleClass::styleClass(); }
    // The object serves as its own source of defaults, so its interface can resolve them without a
    // resolver from the caller. The const cast is needed because a const method gets only a
    // pointer to const, while the return type is not const.
    std::shared_ptr<NQStyleClassPropertyDefaultResolver> propertyDefaultResolver() const override {
        return std::const_pointer_cast<ThemeLikeWithBorder>(sharedAs<ThemeLikeWithBorder>());
    }
};

TEST(NQStyleClassHelperWrappers, FollowTheWrapperRule) {
    auto plain = std::make_shared<NQStyleClass>(
        "Plain", NQStyleClassPropertyValues{{"borderWidth", NQValue::integer(2)}});
    auto themeLike = std::make_shared<nqtest::ChainedStyleClass>("Theme", NQStyleClassPropertyValues{});
    // The class has no values of its own and no parent; the width of 4 sits in the fourth
    // argument, its defaults. That is why the checks below get 4 when resolving and 0 when not.
    auto withBorder = std::make_shared<ThemeLikeWithBorder>(
        "Bordered", NQStyleClassPropertyValues{}, nullptr,
        NQStyleClassPropertyValues{{"borderWidth", NQValue::integer(4)}});
    auto defaults = nqtest::table({{"borderWidth", NQValue::integer(3)}});

    EXPECT_EQ(Border::styleClassWithBorderFrom(nullptr, nullptr), nullptr);
    // themeLike does not implement the border interface. Without a resolver it gets no wrapper,
    // and with one it does.
    EXPECT_EQ(Border::styleClassWithBorderFrom(themeLike, nullptr), nullptr);
    EXPECT_NE(Border::styleClassWithBorderFrom(themeLike, defaults), nullptr);
    // A class that implements the interface is handed back itself, with no wrapper around it. The
    // cast is needed because the interface is the second base, whose address can differ from that
    // of the whole object.
    EXPECT_EQ(Border::styleClassWithBorderFrom(withBorder, nullptr).get(),
              static_cast<NQStyleClassWithBorder*>(withBorder.get()));
    EXPECT_EQ(Border::styleClassWithBorderFrom(withBorder, withBorder).get(),
              static_cast<NQStyleClassWithBorder*>(withBorder.get()));
    EXPECT_EQ(withBorder->borderWidth(), 4);
    EXPECT_EQ(withBorder->borderWidthResolvingToDefaultValue(false), 0);

    auto wrapped = Border::styleClassWithBorderFrom(plain, defaults);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->styleClass(), plain);
    // The width of the class, 2, wins over the 3 in the defaults.
    EXPECT_EQ(wrapped->borderWidth(), 2);
    // A resolver alone is enough for a wrapper. Its width is then 3 when defaults are allowed and
    // 0 when they are not, and the radii are zero because the table names none.
    auto onlyDefaults = Border::styleClassWithBorderFrom(nullptr, defaults);
    ASSERT_NE(onlyDefaults, nullptr);
    EXPECT_EQ(onlyDefaults->borderWidth(), 3);
    EXPECT_EQ(onlyDefaults->borderWidthResolvingToDefaultValue(false), 0);
    EXPECT_EQ(onlyDefaults->bordersRadius(), NQBordersRadius::zero());
}

TEST(NQStyleClassHelperWrappers, AskTheResolverOnlyWhenTheFlagSaysSo) {
    NQBackgroundAndBorderFixture fixture(NQObjectType::Theme);
    auto defaults = nqtest::table({{"backColor", nqtest::color(0, 1, 0)},
                                   {"bgimage", NQValue::string("Default")},
                                   {"bgimagemode", byte(0)},
                                   {"borderStyle", byte(4)},
                                   {"borderColor", nqtest::color(0, 0, 1)}});
    auto plain = Background::styleClassWithBackgroundFrom(fixture.styleClass("Plain"), defaults);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->backgroundColor(), (NQColor{0, 1, 0, 1}));
    // Switching the flag off gives an empty optional here, whereas a border width without its
    // default is 0.
    EXPECT_EQ(plain->backgroundColorResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(plain->backgroundImage(), "Default");
    EXPECT_EQ(plain->backgroundImageResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(plain->backgroundImageMode(), NQBackgroundImageMode::Default);
    EXPECT_EQ(plain->backgroundImageModeResolvingToDefaultValue(false), std::nullopt);
    // The defaults hold an ordinary colour and image but no highlighted ones. The highlighted
    // accessors do not fall back on the ordinary values.
    EXPECT_EQ(plain->highlightedBackgroundColor(), std::nullopt);
    EXPECT_EQ(plain->highlightedBackgroundImage(), std::nullopt);

    auto card = Border::styleClassWithBorderFrom(fixture.styleClass("Card"), defaults);
    ASSERT_NE(card, nullptr);
    // Card stores style 2, so the 4 in the defaults is not taken. The checks with the flag off
    // show that its own values do not depend on the resolver.
    EXPECT_EQ(card->borderStyle(), NQBorderStyleType::Dashed);
    EXPECT_EQ(card->borderColorResolvingToDefaultValue(false), (NQColor{0, 0, 0, 1}));
    EXPECT_EQ(card->borderRadius(), 8);
    EXPECT_EQ(card->bordersRadiusResolvingToDefaultValue(false), NQBordersRadius::all(8));
    auto cardBackground = Background::styleClassWithBackgroundFrom(fixture.styleClass("Card"), defaults);
    EXPECT_EQ(cardBackground->highlightedBackgroundImage(), "PaperPressed");
    EXPECT_EQ(cardBackground->highlightedBackgroundColorResolvingToDefaultValue(false),
              (NQColor{1, 1, 1, 1}));
}

} // namespace
