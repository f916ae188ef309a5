// The attribute, label and button kinds in a theme: the label class an
// attribute refers to, the defaults of the title and subtitle sub-kinds,
// and the button's own defaults.

#include "NQFoundation/ui/NQSystemColor.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeTitle.h"
#include "NQObjectsModel/themes/NQThemeClassButton.h"
#include "NQObjectsModel/themes/NQThemeClassLabelSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// A failed load records a non-fatal failure with the error's description and returns null, so each
// test asserts the result before it dereferences the theme.
std::shared_ptr<NQTheme> load(std::string_view document) {
    auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Slate", nqtest::json(document), {});
    EXPECT_TRUE(theme.has_value()) << (theme ? "" : theme.error().description());
    return theme ? *theme : nullptr;
}

// Null covers two cases: the theme has no class of that name, or the class found is of another
// kind. The failure recorded here doesn't stop the calling test.
template <typename Kind> std::shared_ptr<Kind> classOf(const NQTheme& theme, const std::string& name) {
    auto themeClass = std::dynamic_pointer_cast<Kind>(theme.themeClassForFullName(name));
    EXPECT_NE(themeClass, nullptr) << name;
    return themeClass;
}

TEST(NQThemeClassTextKinds, AnAttributeIsLabelledByTheThemesLabelClassOfItsKind) {
    const auto theme = load(R"({"Styles": [{"Name": "Attribute", "Styles": [{"Name": "Plain"},
                                  {"Name": "Odd", "ThemeLabelClassReference": "Missing"}]}]})");
    ASSERT_NE(theme, nullptr);
    // Plain is a class the document adds under Attribute, and it gets the same label as its
    // parent. The document defines no TextBlock class, so the labels come from what the theme
    // supplies itself.
    const std::pair<const char*, const char*> labels[] = {{"Attribute", "TextBlock"},
                                                          {"AttributeTitle", "TextBlockTitle"},
                                                          {"AttributeSubtitle", "TextBlockSubtitle"},
                                                          {"AttributeReadOnly", "TextBlock"},
                                                          {"Plain", "TextBlock"}};
    for (const auto& [attribute, label] : labels) {
        const auto themeClass = classOf<NQThemeClassAttribute>(*theme, attribute);
        ASSERT_NE(themeClass, nullptr);
        // This compares pointers: the label must be the very object the theme returns for that
        // name, not an equal copy.
        EXPECT_EQ(themeClass->labelThemeClass(), theme->themeClassForFullName(label)) << attribute;
        EXPECT_EQ(themeClass->labelWidth(), 0) << attribute;
    }
    // A reference to a name the theme lacks gives no label at all; it doesn't fall back to
    // TextBlock.
    EXPECT_EQ(classOf<NQThemeClassAttribute>(*theme, "Odd")->labelThemeClass(), nullptr);
    // The default classes refer to one another.
    const auto defaultTitle = std::dynamic_pointer_cast<NQThemeClassAttribute>(
        theme->defaultThemeClassForFullName("AttributeTitle"));
    ASSERT_NE(defaultTitle, nullptr);
    // A default class is checked against the default label, not against the theme's current class
    // of the same name.
    EXPECT_EQ(defaultTitle->labelThemeClass(), theme->defaultThemeClassForFullName("TextBlockTitle"));
}

TEST(NQThemeClassTextKinds, TitlesAndSubtitlesHaveTheirOwnFontDefaultsBelowInheritedValues) {
    const auto theme = load(R"({"Styles": [{"Name": "Attribute", "font_category": "footnote"},
                                           {"Name": "TextBlock"}]})");
    ASSERT_NE(theme, nullptr);
    const auto title = classOf<NQThemeClassAttributeTitle>(*theme, "AttributeTitle");
    EXPECT_EQ(title->fontWeight(), NQFontWeightType::Bold);
    // The bold weight is the title's own default, since the document sets none, while the category
    // is the footnote inherited from Attribute.
    EXPECT_EQ(title->fontCategory(), NQFontCategoryType::Footnote);
    const auto subtitle = classOf<NQThemeClassAttributeSubtitle>(*theme, "AttributeSubtitle");
    EXPECT_EQ(subtitle->fontSize(), NQUIKitConstants::UIFontLabelFontSize());
    EXPECT_EQ(subtitle->fontWeight(), NQFontWeightType::Normal);
    const auto labelTitle = classOf<NQThemeClassLabelTitle>(*theme, "TextBlockTitle");
    EXPECT_EQ(labelTitle->fontWeight(), NQFontWeightType::Normal);
    // TextBlock sets no font in the document and its own category is None, as checked below, so
    // the headline can't be inherited.
    EXPECT_EQ(labelTitle->fontCategory(), NQFontCategoryType::Headline);
    EXPECT_EQ(labelTitle->type(), NQThemeClassType::LabelTitle);
    EXPECT_EQ(classOf<NQThemeClassLabelSubtitle>(*theme, "TextBlockSubtitle")->fontCategory(),
              NQFontCategoryType::Subheadline);
    EXPECT_EQ(classOf<NQThemeClassLabel>(*theme, "TextBlock")->fontCategory(), NQFontCategoryType::None);
}

TEST(NQThemeClassTextKinds, AButtonHasNoColoursOfItsOwnUnlessAClassAboveItSetsThem) {
    const auto theme = load(R"({"Styles": [{"Name": "Button", "Styles": [{"Name": "Plain"},
                                  {"Name": "Red", "color": "#FF0000", "Styles": [{"Name": "Faint"}]}]}]})");
    ASSERT_NE(theme, nullptr);
    const auto button = classOf<NQThemeClassButton>(*theme, "Plain");
    EXPECT_EQ(button->fontSize(), 15);
    EXPECT_EQ(button->fontWeight(), NQFontWeightType::Normal);
    EXPECT_EQ(button->foreColor(), std::nullopt);
    EXPECT_EQ(button->borderColor(), std::nullopt);
    // Asking without the default gives the same empty answer as foreColor(), so there is no button
    // default behind it.
    EXPECT_EQ(button->foreColorResolvingToDefaultValue(false), std::nullopt);
    // A label, by contrast, does have a default colour when nothing sets one.
    EXPECT_EQ(classOf<NQThemeClassLabel>(*theme, "TextBlock")->foreColor(), NQSystemColor::labelColor());
    // Faint sets no colour and takes Red's: FF is 255, and 255/255 gives red 1. The six digits
    // carry no alpha, which becomes 1.
    EXPECT_EQ(classOf<NQThemeClassButton>(*theme, "Faint")->foreColor(), (NQColor{1, 0, 0, 1}));
}

} // namespace
