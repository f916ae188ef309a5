/*
 * Checks every property row that the registered style helpers publish: its metadata key must load,
 * resolve, archive and convert from a design token, and its typed getters must give the expected
 * values. registeredRows() flattens the registry into pairs of helper and row, and the
 * parameterised fixture runs its tests once for each pair. A row finds its entry in the samples
 * table by name, and its helper then builds a style class from that entry's metadata. Typed
 * results become text through the show() overloads before they are compared. The registry must be
 * filled before the rows are listed.
 */
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithDimensionsHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithLabelHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimationHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMotionEffectHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithScrollHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadowHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithStateHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithTransformationHelper.h"
#include "NQObjectsModel/styles/NQTransformation.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Resolver = NQStyleClassHelper::Resolver;
using Overrides = NQStyleClassHelper::Overrides;

// ---- Typed values as texts, so that one table holds every helper's ----

std::string show(double value) {
    // Six significant digits keep the expected texts short and stable: the alpha byte 0x80 is
    // 128/255 = 0.50196078, which prints as 0.501961.
    std::ostringstream text;
    text << std::setprecision(6) << value;
    return text.str();
}
std::string show(bool value) {
    // A string literal passed to show() would land here and print "yes", because a pointer
    // converts to bool ahead of the conversion to std::string. Wrap literals in std::string first.
    return value ? "yes" : "no";
}
std::string show(uint64_t value) {
    // An integer argument must already be a uint64_t. A plain int converts equally well to double,
    // bool and uint64_t, so such a call would be ambiguous.
    return std::to_string(value);
}
std::string show(const std::string& value) {
    // The quotes also appear around samples that join several results. A reader that adds up the
    // texts of two getters yields one std::string, which is quoted as a whole: '#6 #6'.
    return "'" + value + "'";
}
std::string show(const NQColor& color) {
    return "rgba(" + show(color.red) + " " + show(color.green) + " " + show(color.blue) + " " +
           show(color.alpha) + ")";
}
template <typename E>
requires std::is_enum_v<E> std::string show(E code) {
    // The expected texts rest on the enumerators' numbers: "tile" reads as #1 and an unset font
    // weight as #255. Renumbering an enum means changing its samples too.
    return "#" + std::to_string(static_cast<int>(code));
}
std::string show(const _nqLayoutQuadDimension& sides) {
    // The order is clockwise from the top, so a left margin of 10 reads as (0 0 0 10).
    return "(" + show(sides.top) + " " + show(sides.right) + " " + show(sides.bottom) + " " +
           show(sides.left) + ")";
}
std::string show(const NQBordersRadius& radius) {
    // The order is by rows, not clockwise: the third number is the bottom left corner, so a
    // bRadiusBL of 3 reads as (0 0 3 0).
    return "(" + show(radius.topLeft) + " " + show(radius.topRight) + " " + show(radius.bottomLeft) + " " +
           show(radius.bottomRight) + ")";
}
std::string show(const NQSize& size) {
    return show(size.width) + "x" + show(size.height);
}
std::string show(const std::shared_ptr<NQStyleClass>& styleClass) {
    // Two classes with the same name look alike here, since nothing but the name is shown. A
    // getter that falls back to the class it was given shows up as that class's own name, as in
    // "class Bare".
    return styleClass ? "class " + styleClass->name() : "none";
}
std::string show(const std::shared_ptr<NQTransformation>& transformation) {
    return transformation ? "transformation " + transformation->name() : "none";
}
// This template has to stay below the overloads it uses. Its inner show() call finds the functions
// declared before it, and argument-dependent lookup does not reach into this unnamed namespace for
// types declared outside it.
template <typename T> std::string show(const std::optional<T>& value) {
    return value ? show(*value) : "none";
}

// A typed getter of a row's property as a text: the class, the default
// resolver, the overrides (for getters that take them) and the resolving
// flag (for interfaces with twins; otherwise the resolver is passed only
// when it is set).
using Read = std::function<std::string(const std::shared_ptr<NQStyleClass>&, const Resolver&,
                                       const Overrides&, bool resolve)>;

// One row's inputs and the texts expected from them. The table fills the fields by position, so a
// new field belongs at the end with a default; anywhere else it would shift the entries. The
// default value is given in stored form, not as metadata: an AnimationDuration of "250" in
// metadata loads as 0.25, while its default of 1.5 is read back as 1.5.
struct Sample {
    // The row's metadata value (JSON text).
    std::string metadata;
    // What the default resolver and the overrides answer for the property.
    NQValue defaultValue;
    // Built with NQ_READ, and may join the results of several getters when one property feeds them
    // all.
    Read read;
    // The typed value from the class's own value, from the default, and from nothing.
    std::string fromClass;
    // Equals the unset text where the getter does not ask the resolver for the property. The four
    // corner radii are such rows: their default of 3 still gives (0 0 0 0).
    std::string fromDefault;
    // Expected when neither the class nor a default answers, and also when a default exists but
    // resolving is switched off.
    std::string unset;
    // When false, the tests still hand the overrides to the reader but expect the class's own
    // value to come back.
    bool takesOverrides = false;
    // The kind of style object whose classes read the row (a theme does not read every row).
    NQObjectType loadedAs = NQObjectType::Theme;
};

const Resolver& withFlag(const Resolver& resolver, bool resolve) {
    // Static because the function returns a reference: an empty resolver made on the spot would be
    // gone before the caller used it.
    static const Resolver none;
    return resolve ? resolver : none;
}

// Wraps a getter call in a captureless lambda, so the expression can use only the parameters c, r,
// o and resolve, besides names at namespace scope. The casts to void silence the unused-parameter
// warnings of getters without overrides or a flag. Commas in the expression must stay inside
// parentheses, or the preprocessor would split it into several macro arguments. One expression can
// cover several getters: the Elevation sample joins the offset, opacity, radius and colour of the
// shadow into a single text.
#define NQ_READ(expression)                                                                                  \
    [](const std::shared_ptr<NQStyleClass>& c, const Resolver& r, const Overrides& o, bool resolve) {        \
        (void)o;                                                                                             \
        (void)resolve;                                                                                       \
        return show(expression);                                                                             \
    }

using Background = NQStyleClassWithBackgroundHelper;
using Border = NQStyleClassWithBorderHelper;
using Font = NQStyleClassWithFontHelper;
using Label = NQStyleClassWithLabelHelper;
using Margin = NQStyleClassWithMarginHelper;
using MotionEffect = NQStyleClassWithMotionEffectHelper;
using Padding = NQStyleClassWithPaddingHelper;
using Shadow = NQStyleClassWithShadowHelper;
using Dimensions = NQStyleClassWithDimensionsHelper;
using Scroll = NQStyleClassWithScrollHelper;
using Transformation = NQStyleClassWithTransformationHelper;
using DragAndDrop = NQStyleClassWithDragAndDropHelper;
using LoadingAnimation = NQStyleClassWithLoadingAnimationHelper;
using State = NQStyleClassWithStateHelper;

NQValue number(double value) {
    return NQValue::real(value);
}
// Defaults of enumerated properties are given as the stored number, not as the metadata word:
// borderStyle has code(3) as its default and reads back as #3, while its metadata "dashed" reads
// as #2.
NQValue code(unsigned value) {
    return NQValue::unsignedInteger(value);
}

// For every property of the registered helpers, by internal name: a
// metadata value and the typed value it gives. A helper that registers a row
// adds its sample here.
const std::map<std::string, Sample, std::less<>> samples = {
    {"backColor",
     {R"("#336699")", nqtest::color(0, 1, 0),
      NQ_READ(Background::backgroundColorFromStyleClass(c, withFlag(r, resolve), o)), "rgba(0.2 0.4 0.6 1)",
      "rgba(0 1 0 1)", "none", true}},
    {"hBackColor",
     {R"("#FFFFFF80")", nqtest::color(0, 0, 1),
      NQ_READ(Background::highlightedBackgroundColorFromStyleClass(c, withFlag(r, resolve), o)),
      "rgba(1 1 1 0.501961)", "rgba(0 0 1 1)", "none", true}},
    {"bgimage",
     {R"("9fb193d9-64a4-4d30-b129-ff7c76830f7e-Paper")", NQValue::string("Plain"),
      NQ_READ(Background::backgroundImageFromStyleClass(c, withFlag(r, resolve), o)), "'Paper'", "'Plain'",
      "none", true}},
    {"highlightedBgimage",
     {R"("9fb193d9-64a4-4d30-b129-ff7c76830f7e-PaperPressed")", NQValue::string("Plain"),
      NQ_READ(Background::highlightedBackgroundImageFromStyleClass(c, withFlag(r, resolve), o)),
      "'PaperPressed'", "'Plain'", "none", true}},
    {"bgimagemode",
     {R"("tile")", code(0), NQ_READ(Background::backgroundImageMode(c, withFlag(r, resolve), o)), "#1", "#0",
      "none", true}},
    {"borderRadius",
     {R"("8")", number(3), NQ_READ(Border::bordersRadiusFromStyleClass(c, withFlag(r, resolve), o)),
      "(8 8 8 8)", "(3 3 3 3)", "(0 0 0 0)"}},
    {"bRadiusTL",
     {R"("1")", number(3), NQ_READ(Border::bordersRadiusFromStyleClass(c, withFlag(r, resolve), o)),
      "(1 0 0 0)",
      // The resolver is never asked for a corner.
      "(0 0 0 0)", "(0 0 0 0)"}},
    {"bRadiusTR",
     {R"("2")", number(3), NQ_READ(Border::bordersRadiusFromStyleClass(c, withFlag(r, resolve), o)),
      "(0 2 0 0)", "(0 0 0 0)", "(0 0 0 0)"}},
    {"bRadiusBL",
     {R"("3")", number(3), NQ_READ(Border::bordersRadiusFromStyleClass(c, withFlag(r, resolve), o)),
      "(0 0 3 0)", "(0 0 0 0)", "(0 0 0 0)"}},
    {"bRadiusBR",
     {R"("4")", number(3), NQ_READ(Border::bordersRadiusFromStyleClass(c, withFlag(r, resolve), o)),
      "(0 0 0 4)", "(0 0 0 0)", "(0 0 0 0)"}},
    {"borderStyle",
     {R"("dashed")", code(3), NQ_READ(Border::borderStyle(c, withFlag(r, resolve), o)), "#2", "#3", "none",
      true}},
    {"borderWidth",
     {R"("2px")", number(1), NQ_READ(Border::borderWidthFromStyleClass(c, withFlag(r, resolve), o)), "2", "1",
      "0", true}},
    {"borderColor",
     {R"("#000")", nqtest::color(1, 0, 0),
      NQ_READ(Border::borderColorFromStyleClass(c, withFlag(r, resolve), o)), "rgba(0 0 0 1)",
      "rgba(1 0 0 1)", "none", true}},
    {"foreColor",
     {R"("#FF0000")", nqtest::color(0, 0, 1), NQ_READ(Font::foreColorFromStyleClass(c, withFlag(r, resolve))),
      "rgba(1 0 0 1)", "rgba(0 0 1 1)", "none"}},
    {"hForeColor",
     {R"("#00FF00")", nqtest::color(0, 0, 1),
      NQ_READ(Font::highlightedForeColorFromStyleClass(c, withFlag(r, resolve))), "rgba(0 1 0 1)",
      "rgba(0 0 1 1)", "none"}},
    {"fontSize",
     {R"("14px")", number(17), NQ_READ(Font::fontSizeFromStyleClass(c, withFlag(r, resolve), 0)), "14", "17",
      "0"}},
    {"fontWeight",
     {R"("bold")", code(3),
      NQ_READ(show(Font::fontWeight(c, withFlag(r, resolve))) + " " +
              show(Font::fontWeightFromStyleClass(c, withFlag(r, resolve), NQFontWeightType::Unset))),
      "'#6 #6'", "'#3 #3'", "'none #255'"}},
    {"fontStyle",
     {R"("italic")", code(0),
      NQ_READ(show(Font::fontStyle(c, withFlag(r, resolve))) + " " +
              show(Font::fontStyleFromStyleClass(c, withFlag(r, resolve), NQFontStyleType::Unset))),
      "'#1 #1'", "'#0 #0'", "'none #255'"}},
    {"fontCategory",
     {R"("headline")", code(3),
      NQ_READ(show(Font::fontCategory(c, withFlag(r, resolve))) + " " +
              show(Font::fontCategoryFromStyleClass(c, withFlag(r, resolve), NQFontCategoryType::Unset))),
      "'#1 #1'", "'#3 #3'", "'none #255'"}},
    {"fontFamily",
     {R"("DejaVu Sans")", NQValue::string("DejaVu Serif"),
      NQ_READ(Font::fontFamilyFromStyleClass(c, withFlag(r, resolve))), "'DejaVu Sans'", "'DejaVu Serif'",
      "none"}},
    {"text-decoration",
     {R"("line-through")", NQValue::string("underline"),
      NQ_READ(Font::fontStrikeThroughFromStyleClass(c, withFlag(r, resolve), false)), "yes", "no", "no"}},
    {"invitemessage_color",
     {R"("#808080")", nqtest::color(0, 0, 1),
      NQ_READ(Font::fontInviteMessageColorFromStyleClass(c, withFlag(r, resolve))),
      "rgba(0.501961 0.501961 0.501961 1)", "rgba(0 0 1 1)", "none"}},
    {"labelClass",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(Label::labelStyleClassFromStyleClass(c, withFlag(r, resolve))), "class Caption", "class Title",
      "none"}},
    {"labelWidth",
     {R"("120pt")", number(80), NQ_READ(Label::labelWidthFromStyleClass(c, withFlag(r, resolve))), "120",
      "80", "0"}},
    {"labelHAligh",
     {R"("Right")", code(2), NQ_READ(Label::labelHorizontalAlignmentFromStyleClass(c, withFlag(r, resolve))),
      "#3", "#2", "#0"}},
    {"labelVAlign",
     {R"("Middle")", code(3), NQ_READ(Label::labelVerticalAlignmentFromStyleClass(c, withFlag(r, resolve))),
      "#2", "#3", "#0"}},
    {"marginTop",
     {R"("8dip")", number(1), NQ_READ(Margin::marginFromStyleClass(c, withFlag(r, resolve))), "(8 0 0 0)",
      "(1 0 0 0)", "(0 0 0 0)"}},
    {"marginRight",
     {R"("2")", number(1), NQ_READ(Margin::marginFromStyleClass(c, withFlag(r, resolve))), "(0 2 0 0)",
      "(0 1 0 0)", "(0 0 0 0)"}},
    {"marginBottom",
     {R"("4")", number(1), NQ_READ(Margin::marginFromStyleClass(c, withFlag(r, resolve))), "(0 0 4 0)",
      "(0 0 1 0)", "(0 0 0 0)"}},
    {"marginLeft",
     {R"("10px")", number(1), NQ_READ(Margin::marginFromStyleClass(c, withFlag(r, resolve))), "(0 0 0 10)",
      "(0 0 0 1)", "(0 0 0 0)"}},
    {"maxHorOffset",
     {R"("12.5")", number(3),
      NQ_READ(MotionEffect::motionEffectMaxHorizontalOffsetFromStyleClass(c, withFlag(r, resolve))), "12.5",
      "3", "0"}},
    {"maxVertOffset",
     {R"("12")", number(3),
      NQ_READ(MotionEffect::motionEffectMaxVerticalOffsetFromStyleClass(c, withFlag(r, resolve))), "12", "3",
      "0"}},
    {"paddingTop",
     {R"("3pt")", number(1), NQ_READ(Padding::paddingFromStyleClass(c, withFlag(r, resolve))), "(3 0 0 0)",
      "(1 0 0 0)", "(0 0 0 0)"}},
    {"paddingRight",
     {R"("5")", number(1), NQ_READ(Padding::paddingFromStyleClass(c, withFlag(r, resolve))), "(0 5 0 0)",
      "(0 1 0 0)", "(0 0 0 0)"}},
    {"paddingBottom",
     {R"("6dip")", number(1), NQ_READ(Padding::paddingFromStyleClass(c, withFlag(r, resolve))), "(0 0 6 0)",
      "(0 0 1 0)", "(0 0 0 0)"}},
    {"paddingLeft",
     {R"("7")", number(1), NQ_READ(Padding::paddingFromStyleClass(c, withFlag(r, resolve))), "(0 0 0 7)",
      "(0 0 0 1)", "(0 0 0 0)"}},
    {"Elevation",
     {R"("4")", code(1),
      NQ_READ(show(Shadow::shadowOffsetFromStyleClass(c, withFlag(r, resolve))) + " " +
              show(Shadow::shadowOpacityFromStyleClass(c, withFlag(r, resolve))) + " " +
              show(Shadow::shadowRadiusFromStyleClass(c, withFlag(r, resolve))) + " " +
              show(Shadow::shadowColorFromStyleClass(c, withFlag(r, resolve)))),
      "'0x2.4427 0.34 3.55448 none'", "'0x0.595925 0.34 0.885843 none'", "'0x0 0 0 none'"}},
    {"width",
     {R"("100")", number(40),
      NQ_READ(show(Dimensions::widthFromStyleClass(c, withFlag(r, resolve))) + " " +
              show(Dimensions::sizeFromStyleClass(c, withFlag(r, resolve)))),
      // Without a height there is no size.
      "'100 0x0'", "'40 0x0'", "'none 0x0'"}},
    {"height",
     {R"("50")", number(20),
      NQ_READ(show(Dimensions::heightUIntFromStyleClass(c, withFlag(r, resolve))) + " " +
              show(Dimensions::heightCGFloatFromStyleClass(c, withFlag(r, resolve)))),
      "'50 50'", "'20 20'", "'0 0'"}},
    {"scrollIndStyle",
     {R"("light")", code(1), NQ_READ(Scroll::scrollIndicatorsStyleFromStyleClass(c, withFlag(r, resolve))),
      "#2", "#1", "#0"}},
    {"scrollIndVisibility",
     {R"("none")", code(2),
      NQ_READ(Scroll::scrollIndicatorsVisibilityFromStyleClass(c, withFlag(r, resolve))), "#4", "#2", "#0"}},
    {"scrollBouncing",
     {R"("always_vertically")", code(5),
      NQ_READ(Scroll::scrollBouncingStyleFromStyleClass(c, withFlag(r, resolve))), "#3", "#5", "#0"}},
    {"ThemeTransformationReference",
     {R"("SLIDE")", NQValue::string("fade"),
      NQ_READ(Transformation::transformationFromStyleClass(c, withFlag(r, resolve))), "transformation Slide",
      "transformation Fade", "none"}},
    {"ThemeAnimated",
     {R"("true")", NQValue::boolean(false),
      NQ_READ(Transformation::animatedFromStyleClass(c, withFlag(r, resolve), true)), "yes", "no", "yes"}},
    {"AnimationDuration",
     {R"("250")", number(1.5),
      NQ_READ(show(Transformation::animationDurationNumberFromStyleClass(c, withFlag(r, resolve))) + " " +
              show(Transformation::animationDurationFromStyleClass(c, withFlag(r, resolve), 9))),
      "'0.25 0.25'", "'1.5 1.5'", "'none 9'"}},
    // A state class stands for the class itself when none is named.
    {"StartDragging",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(DragAndDrop::startDraggingStyleClassFromStyleClass(c, withFlag(r, resolve))), "class Caption",
      "class Title", "class Bare"}},
    {"AcceptDragging",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(DragAndDrop::acceptDragStyleClassFromStyleClass(c, withFlag(r, resolve))), "class Caption",
      "class Title", "class Bare"}},
    {"NoAcceptDragging",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(DragAndDrop::noAcceptDragStyleClassFromStyleClass(c, withFlag(r, resolve))), "class Caption",
      "class Title", "class Bare"}},
    {"DragOverDragging",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(DragAndDrop::dragOverStyleClassFromStyleClass(c, withFlag(r, resolve))), "class Caption",
      "class Title", "class Bare"}},
    {"loadingAnimClass",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(LoadingAnimation::loadingAnimationStyleClassFromStyleClass(c, withFlag(r, resolve))),
      "class Caption", "class Title", "none"}},
    {"ReadonlyClass",
     {R"("Caption")", NQValue::string("Title"),
      NQ_READ(State::readonlyStyleClassFromStyleClass(c, withFlag(r, resolve))), "class Caption",
      "class Title", "class Bare", false, NQObjectType::DesignSystem}},
};

struct HelperRow {
    std::string helper;
    // Not owned: the pointer comes from the registry, so the registered helper must outlive the
    // test run.
    const NQStyleClassHelper* helperObject;
    // A copy of the helper's row, unlike the pointer above.
    NQStylePropertyRow row;
};

// GoogleTest finds this function through the parameter's namespace and uses it in failure
// messages. It must therefore stay in the same namespace as HelperRow; without it the parameter
// would print as raw bytes.
void PrintTo(const HelperRow& row, std::ostream* stream) {
    *stream << row.helper << "." << row.row.name;
}

// Read when the tests are listed, before main() initialises the library.
std::vector<HelperRow> registeredRows() {
    // The registry is read straight after this call. Were it still empty at that point, no row
    // would become a test, and the row tests would check nothing.
    NQObjectsModelInitialize();
    std::vector<HelperRow> rows;
    for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
        for (const NQStylePropertyRow& row : helper->rows()) {
            // Each row gets its own element, so a helper with two rows, such as width and height,
            // turns up twice with the same name and pointer.
            rows.push_back({name, helper, row});
        }
    }
    return rows;
}

// Samples are matched by the row's name alone. If two helpers registered rows with the same name,
// both would be tested against the same sample.
class NQStylePropertyHelpers : public testing::TestWithParam<HelperRow> {
protected:
    NQValue sample() const {
        const Sample* found = sampleOfRow();
        // Without a sample this is an absent value, so a test carries on and fails on its own
        // checks as well.
        return found ? nqtest::json(found->metadata) : NQValue();
    }
    NQObjectType loadedAs() const {
        const Sample* found = sampleOfRow();
        return found ? found->loadedAs : NQObjectType::Theme;
    }
    const Sample* sampleOfRow() const {
        const auto found = samples.find(GetParam().row.name);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void. The failure is recorded at each call, and the caller must still deal with the null
        // pointer.
        EXPECT_NE(found, samples.end()) << "no sample for " << GetParam().row.name;
        return found == samples.end() ? nullptr : &found->second;
    }

    // The class the helper loads from the row's key alone.
    std::shared_ptr<NQStyleClass> loaded(const NQValue& value, NQObjectType type) const {
        NQStyleClassPropertyValues values;
        // The dictionary holds this one key, so whatever ends up in the values came from it. An
        // absent value keeps the key but gives the helper nothing to store.
        const NQValue metadata = NQValue::dictionary({{std::string(GetParam().row.metadataKey), value}});
        // The type matters: a row that a theme does not read would leave the values empty if it
        // were loaded as one, which is why ReadonlyClass is sampled as a design system.
        GetParam().helperObject->loadPropertiesValuesByName(values, metadata, type);
        // Ownership is set even for rows that name no other class, so that every loaded class is
        // in the same position when its getters run.
        return owned(std::make_shared<NQStyleClass>("Sample", std::move(values)));
    }

    // The class owned by a style object with the classes and transformations the samples name.
    static std::shared_ptr<NQStyleClass> owned(std::shared_ptr<NQStyleClass> styleClass) {
        // Built on the first call and shared by every later one. The static pointer keeps the
        // style object alive for the rest of the run, whatever kind of reference a class keeps to
        // its parent. Caption and Title are the class names used by the samples, as metadata and
        // as default respectively.
        static const std::shared_ptr<nqtest::TestStyleObject> owner = [] {
            auto styleObject = std::make_shared<nqtest::TestStyleObject>(
                "Looks",
                std::vector<std::shared_ptr<NQStyleClass>>{std::make_shared<NQStyleClass>("Caption"),
                                                           std::make_shared<NQStyleClass>("Title")},
                std::vector<std::shared_ptr<NQTransformation>>{},
                std::vector<std::shared_ptr<NQStyleCustomFont>>{});
            // The samples ask for "SLIDE" and "fade" and expect Slide and Fade, so the lookup has
            // to ignore case. The angles only give the transformations some content: show() prints
            // the name, so they are not compared.
            styleObject->addTransformation("Slide",
                                           NQValue::dictionary({{"nqrotate_value", NQValue::integer(90)}}));
            styleObject->addTransformation("Fade",
                                           NQValue::dictionary({{"nqrotate_value", NQValue::integer(45)}}));
            return styleObject;
        }();
        // The parent is how a class reaches its style object, and so how a name such as "Caption"
        // can be turned into the class itself.
        styleClass->setParentMember(owner);
        return styleClass;
    }
};

// Works on the stored, untyped value: it follows one value from the metadata into the class,
// through property() and through an archive round trip.
TEST_P(NQStylePropertyHelpers, LoadResolveDefaultAndArchive) {
    const NQStylePropertyRow& row = GetParam().row;
    auto styleClass = loaded(sample(), loadedAs());
    const NQValue stored = styleClass->propertyValueForName(row.name);
    // Stops here on failure, since an absent value would make the comparisons below meaningless.
    ASSERT_FALSE(stored.isAbsent()) << "the row's key alone stores nothing";
    // Exactly one value: a row that also wrote a second property from its key would fail here.
    EXPECT_EQ(styleClass->propertiesValuesByName().size(), 1u);

    // Resolved from the class, before the default; from the default without a value.
    auto defaults = nqtest::table({{std::string(row.name), NQValue::string("default")}});
    // The default is a plain marker string whatever the row's type, because property() hands
    // values on without interpreting them. Getting the marker back would mean the resolver had
    // been asked too early.
    EXPECT_TRUE(nqtest::sameStyleValue(NQStyleClassHelper::property(row.name, styleClass, defaults), stored));
    // Needs no owning style object, unlike the bare class of the typed test, because no class name
    // is looked up here.
    auto bare = std::make_shared<NQStyleClass>("Bare");
    EXPECT_EQ(NQStyleClassHelper::property(row.name, bare, defaults), NQValue::string("default"));
    EXPECT_TRUE(NQStyleClassHelper::property(row.name, bare, nullptr).isAbsent());

    // Values held as objects, such as colours and token references, come back as new instances, so
    // the comparison below goes by content.
    auto decoded = nqtest::roundTrip<NQStyleClass>(styleClass);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(nqtest::sameStyleValue(decoded->propertyValueForName(row.name), stored));

    // Nothing for an absent key; the metadata of another key is not this row's.
    EXPECT_TRUE(loaded(NQValue(), loadedAs())->hasAllPropertiesDefault());
}

// Covers design tokens in two steps: "$token" must load as a reference, and the text behind a
// token must convert to the value that the same text gives when written directly in the class.
TEST_P(NQStylePropertyHelpers, TokenReferencesAndTheirConversion) {
    const NQStylePropertyRow& row = GetParam().row;
    // Loaded as a design system whatever the sample says, as is the directly written value further
    // down, so that both sides of the comparison are read by the same rules.
    auto designClass = loaded(NQValue::string("$token"), NQObjectType::DesignSystem);
    const NQValue reference = designClass->propertyValueForName(row.name);
    const bool convertible = GetParam().helperObject->convertibleStyleClassPropertyNames().contains(row.name);
    // The helper's list of convertible names and the row's conversion function must agree in both
    // directions.
    EXPECT_EQ(convertible, row.convertToken != nullptr);
    // Rows without a conversion end here, and what "$token" loads to for them is left unchecked.
    if (!convertible) {
        return;
    }
    // The dollar sign marks a reference and is not part of its name: "$token" refers to "token".
    EXPECT_TRUE(nqtest::sameStyleValue(reference, nqtest::tokenReference("token")));
    // A token's text converts to what the metadata's text loads to.
    const NQValue text = sample();
    // Relies on the samples' metadata being JSON strings, since the token is made from their text.
    // For backColor, the token text "#336699" must give the same colour as "#336699" in the class.
    const NQValue converted = GetParam().helperObject->convertDesignSystemTokenValue(
        NQDesignSystemTokenValue(std::string(text.stringView())), row.name);
    EXPECT_TRUE(nqtest::sameStyleValue(
        converted, loaded(text, NQObjectType::DesignSystem)->propertyValueForName(row.name)))
        << converted.description();
}

// Runs the sample's reader with each source of a value in turn, which pins the order: overrides
// first, then the class, then the default, and last the getter's own fallback.
TEST_P(NQStylePropertyHelpers, TypedValueFromOverridesClassDefaultsAndTheFlag) {
    const Sample* sample = sampleOfRow();
    // The pointer is used throughout the test, so a row without a sample has to stop here.
    ASSERT_NE(sample, nullptr);
    const std::string name(GetParam().row.name);
    // An empty text is not JSON, so it is turned into an absent value instead of being parsed.
    auto styleClass =
        loaded(sample->metadata.empty() ? NQValue() : nqtest::json(sample->metadata), sample->loadedAs);
    // The name is part of the expectations: drag-and-drop and ReadonlyClass samples expect "class
    // Bare" when no class is named.
    auto bare = owned(std::make_shared<NQStyleClass>("Bare"));
    // The table answers for this one name and leaves others absent. That is why width with a
    // default of 40 still gives the size 0x0: the height it also needs is not there.
    auto defaults = nqtest::table({{name, sample->defaultValue}});

    EXPECT_EQ(sample->read(styleClass, nullptr, nullptr, true), sample->fromClass);
    EXPECT_EQ(sample->read(styleClass, defaults, nullptr, true), sample->fromClass)
        << "the class's value comes first";
    EXPECT_EQ(sample->read(bare, defaults, nullptr, true), sample->fromDefault);
    // The same table is passed as above, but withFlag() swaps it for an empty resolver.
    EXPECT_EQ(sample->read(bare, defaults, nullptr, false), sample->unset)
        << "the default only when resolving";
    EXPECT_EQ(sample->read(bare, nullptr, nullptr, true), sample->unset);
    // The same table now acts as the overrides, so the default's text is expected if they are
    // read. borderWidth is 2 in the class and 1 in the table and gives 1; foreColor takes no
    // overrides and keeps the class's red.
    EXPECT_EQ(sample->read(styleClass, nullptr, defaults, true),
              sample->takesOverrides ? sample->fromDefault : sample->fromClass)
        << "overrides come before the class";
}

INSTANTIATE_TEST_SUITE_P(Registered, NQStylePropertyHelpers, testing::ValuesIn(registeredRows()),
                         [](const testing::TestParamInfo<HelperRow>& info) {
                             // Test names are letters, digits and underscores ("text-decoration").
                             std::string name = info.param.helper + "_" + std::string(info.param.row.name);
                             // "text-decoration" becomes
                             // NQStyleClassWithFontHelper_text_decoration. Test names must be
                             // unique, so two rows of one helper may not differ in punctuation
                             // alone; the helper's name keeps equal row names of different helpers
                             // apart.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(NQStylePropertyHelpersRegistry, HoldsTheLibrarysHelpersInOrder) {
    const std::vector<std::string> names = NQStyleClassHelper::registry().names();
    // Guards the two index accesses below.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "NQStyleClassWithBackgroundHelper");
    EXPECT_EQ(names[1], "NQStyleClassWithBorderHelper");
    // The others in the order of the design system's table.
    const std::vector<std::string> inOrder = {
        "NQStyleClassWithDragAndDropHelper",    "NQStyleClassWithFontHelper",
        "NQStyleClassWithLabelHelper",          "NQStyleClassWithLoadingAnimationHelper",
        "NQStyleClassWithMarginHelper",         "NQStyleClassWithMotionEffectHelper",
        "NQStyleClassWithPaddingHelper",        "NQStyleClassWithShadowHelper",
        "NQStyleClassWithDimensionsHelper",     "NQStyleClassWithScrollHelper",
        "NQStyleClassWithTransformationHelper", "NQStyleClassWithStateHelper"};
    // Each search starts at the previous match, so the names must appear in this order, though
    // other helpers may stand between them.
    auto position = names.begin();
    for (const std::string& name : inOrder) {
        position = std::find(position, names.end(), name);
        // After a missing name the position is the end of the list, so all the names after it are
        // reported too. The first failure is the one to look at.
        EXPECT_NE(position, names.end()) << name << " missing or out of order";
    }
}

} // namespace
