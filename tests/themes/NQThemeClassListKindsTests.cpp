// The list, list-item and table kinds, and the horizontal separator they
// name: row and separator classes, whether a line separates rows, their
// variants, and the separator's one-pixel height.

#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassHorizontalSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassList.h"
#include "NQObjectsModel/themes/NQThemeClassListItem.h"
#include "NQObjectsModel/themes/NQThemeClassListListWorkWith.h"
#include "NQObjectsModel/themes/NQThemeClassTable.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"
#include "support/NQScopedPlatformState.h"
#include "themes/NQThemeKindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Follows each reference of a list and a table to the class it names, in the three cases of a
// name, "(none)" and no setting.
TEST(NQThemeClassListKinds, AListNamesItsRowAndSeparatorClasses) {
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Odd"}, {"Name": "TextBlock"},
        {"Name": "Grid", "ThemeGridOddRowClassReference": "Odd", "ThemeGridEvenRowClassReference": "(none)",
         "ThemeHorizontalLineClassReference": "(none)",
         "start_dragging_class": "Odd", "drag_over_class": "Grid", "idLoadingAnimationClass": "Odd"},
        {"Name": "Table", "ThemeHorizontalLineClassReference": "TextBlock"}]
})j");
    const auto list = nqtest::themeClassOf<NQThemeClassList>(theme, "Grid");
    ASSERT_NE(list, nullptr);
    // The reference is a name, and the answer is the very object the theme holds under it.
    EXPECT_EQ(list->listItemOddItemThemeClass(), theme->themeClassForFullName("Odd"));
    // "(none)" switches the row class off: the answer is null and no default takes its place.
    EXPECT_EQ(list->listItemEvenItemThemeClass(), nullptr);
    // The Grid entry sets no group separator, so the list falls back to the theme's class with
    // that full name.
    EXPECT_EQ(list->groupSeparatorThemeClass(), theme->themeClassForFullName("GroupSeparator"));
    // "(none)" stays as written for the line's class, which names no class.
    EXPECT_EQ(list->horizontalSeparatorThemeClass(), nullptr);
    const auto table = nqtest::themeClassOf<NQThemeClassTable>(theme, "Table");
    ASSERT_NE(table, nullptr);
    // TextBlock is defined in this theme, but not as a horizontal separator, so the table answers
    // no class rather than one of the wrong kind.
    EXPECT_EQ(table->horizontalSeparatorThemeClass(), nullptr);
    const auto plain = nqtest::loadTheme("{}");
    // An empty document still gives a theme with a Table class. With no reference set, that table
    // uses the same theme's HorizontalLine.
    EXPECT_EQ(nqtest::themeClassOf<NQThemeClassTable>(plain, "Table")->horizontalSeparatorThemeClass(),
              plain->themeClassForFullName("HorizontalLine"));
}

// Lists and tables read the same key but start from opposite defaults: unset gives true for Grid
// and false for Table, and each sub-class then sets the other value.
TEST(NQThemeClassListKinds, ALineSeparatesTheRowsOfAListButNotOfATableUnlessSet) {
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Grid", "Styles": [
        {"Name": "Flat", "qv_row_horizontal_line_separator": false},
        {"Name": "Vague", "qv_row_horizontal_line_separator": "perhaps"}]},
        {"Name": "Table", "Styles": [{"Name": "Lined", "qv_row_horizontal_line_separator": true}]}]})j");
    EXPECT_TRUE(nqtest::themeClassOf<NQThemeClassList>(theme, "Grid")->showLineSeparator());
    EXPECT_FALSE(nqtest::themeClassOf<NQThemeClassList>(theme, "Flat")->showLineSeparator());
    // "perhaps" is no boolean, so it does not switch the line off and the list still answers true.
    EXPECT_TRUE(nqtest::themeClassOf<NQThemeClassList>(theme, "Vague")->showLineSeparator());
    EXPECT_FALSE(nqtest::themeClassOf<NQThemeClassTable>(theme, "Table")->showLineSeparator());
    EXPECT_TRUE(nqtest::themeClassOf<NQThemeClassTable>(theme, "Lined")->showLineSeparator());
    // Without a class to ask, the fallback passed in as the last argument is the answer.
    EXPECT_TRUE(NQThemeClassList::showLineSeparatorFromStyleClass(nullptr, nullptr, true));
}

// Checks the second way of reading metadata, where the values are stored under design-system
// names: ThemeGridEvenRowClassReference becomes listEvenItemClass and
// qv_row_horizontal_line_separator becomes showSeparators.
TEST(NQThemeClassListKinds, ADesignSystemReadsTheListsReferencesButNoGroupSeparatorNorTableKeys) {
    const auto values = nqtest::designSystemValues(
        NQThemeClassList::themeClassKind(),
        R"j({"ThemeGroupSeparatorClassReference": "Sep", "ThemeGridOddRowClassReference": "(none)",
            "ThemeGridEvenRowClassReference": "$row", "qv_row_horizontal_line_separator": false})j");
    // Of the three class references in the text one is left: the group separator is not read at
    // all, "(none)" for the odd row leaves no entry, and "$row" for the even row is kept.
    EXPECT_FALSE(values.contains("groupSeparatorClass"));
    EXPECT_FALSE(values.contains("listOddItemClass"));
    EXPECT_TRUE(values.contains("listEvenItemClass"));
    EXPECT_EQ(values.at("showSeparators"), NQValue::boolean(false));
    // Both keys have a meaning for a table in an ordinary theme, yet neither gives a value here.
    EXPECT_TRUE(nqtest::designSystemValues(NQThemeClassTable::themeClassKind(),
                                           R"j({"qv_row_horizontal_line_separator": true,
                                               "ThemeHorizontalLineClassReference": "Thin"})j")
                    .empty());
    // The helper is now asked directly, one token at a time, which shows that the results above
    // come from its conversion.
    const NQStyleClassHelper& own = *NQThemeClassList::themeClassKind().ownProperties;
    EXPECT_TRUE(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("(none)"), "listEvenItemClass")
                    .isAbsent());
    // The same text as in the Vague class above, with the same result: what is no boolean counts
    // as true.
    EXPECT_EQ(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("perhaps"), "showSeparators"),
              NQValue::boolean(true));
    EXPECT_FALSE(own.convertibleStyleClassPropertyNames().contains("groupSeparatorClass"));
}

TEST(NQThemeClassListKinds, VariantsAreMadeUnderTheirKindOnlyAndRequiredOnlyByTheExactName) {
    const auto theme = nqtest::loadTheme(R"j({"Styles": [
        {"Name": "Grid", "Styles": [{"Name": "ListListWorkWith", "Styles": [{"Name": "ListListLevel"}]}]},
        {"Name": "grid"}]})j");
    // Directly below Grid, the entry's name is enough to pick the variant's own class.
    const auto workWith = nqtest::themeClassOf<NQThemeClassListListWorkWith>(theme, "ListListWorkWith");
    ASSERT_NE(workWith, nullptr);
    // Under a variant the base rule makes a class of the variant's own class.
    const auto nested = workWith->themeSubClassForName("ListListLevel");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->className(), "NQThemeClassListListWorkWith");
    // A class made with withKind counts as exactly named and so lists both required variants. The
    // one named "grid" below lists none, because the names are compared with case.
    EXPECT_EQ(NQThemeClass::withKind(NQThemeClassList::themeClassKind())
                  ->newRequiredSubClassesClassesArray()
                  .size(),
              2u);
    EXPECT_TRUE(
        NQThemeClass::make<NQThemeClassList>("grid", NQValue())->newRequiredSubClassesClassesArray().empty());
}

TEST(NQThemeClassListKinds, RowsAreClearAndHighlightInTheSystemsColour) {
    // Made without metadata, so both colours below are defaults of the kind. The cast checks at
    // the same time that the kind makes the right class.
    const auto row = NQThemeClass::withKind(NQThemeClassListItem::themeClassKind());
    const auto item = std::dynamic_pointer_cast<NQThemeClassListItem>(row);
    ASSERT_NE(item, nullptr);
    // All four parts are zero, alpha included, so whatever lies behind the row shows through.
    EXPECT_EQ(item->backgroundColor(), (NQColor{0, 0, 0, 0}));
    EXPECT_EQ(item->highlightedBackgroundColor(), NQUIKitConstants::UITableViewCellDefaultHighlightColor());
}

TEST(NQThemeClassListKinds, TheSeparatorIsOnePixelHighInTheSeparatorColour) {
    // The screen scale is set through a static call and not on an object of this test, so the
    // guard has to exist before the first change and last until the end.
    NQScopedDevice device;
    const auto line = std::dynamic_pointer_cast<NQThemeClassHorizontalSeparator>(
        NQThemeClass::withKind(NQThemeClassHorizontalSeparator::themeClassKind()));
    ASSERT_NE(line, nullptr);
    // One pixel is 1 / scale points: 0.5 at scale 2, a third at 3 and 1 at 1. The same object
    // gives all three heights, so the height has to be worked out at each call and not kept from
    // when the class was made.
    for (const auto& [scale, height] : {std::pair{2.0, 0.5}, {3.0, 1.0 / 3}, {1.0, 1.0}}) {
        NQDevice::setScreenScale(scale);
        EXPECT_DOUBLE_EQ(line->height(), height) << scale;
    }
    // The static form, given null as its second argument, answers 0 and not one pixel.
    EXPECT_EQ(NQThemeClassHorizontalSeparator::heightFromStyleClass(line, nullptr), 0);
    EXPECT_EQ(line->backgroundColor(), NQUIKitConstants::UITableViewCellDefaultSeparatorColor());
    // Without falling back to defaults there is no colour, so the one above was not a stored
    // value.
    EXPECT_EQ(line->backgroundColorResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(line->type(), NQThemeClassType::HorizontalSeparator);

    // A height in the metadata wins over the one-pixel rule. The scale is still 1 from the last
    // round of the loop, where the rule alone would give 1.
    const auto thick = std::dynamic_pointer_cast<NQThemeClassHorizontalSeparator>(
        NQThemeClass::make<NQThemeClassHorizontalSeparator>("HorizontalLine",
                                                            nqtest::json(R"j({"height": 2})j")));
    EXPECT_EQ(thick->height(), 2);
}

} // namespace
