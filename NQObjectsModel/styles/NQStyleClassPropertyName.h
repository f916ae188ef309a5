/*
 * Gives compile-time string keys for style properties, each a view over a string literal. A caller
 * passes one of these views to an overrides object or a default resolver, which gets only the text
 * and not which constant it came from, so the spelling alone ties a request to its value. No two
 * constants here share a text, and a new one must keep that so, or two properties would read the
 * same value. Since the texts are also archive keys, changing one stops it matching values already
 * stored under the old spelling, while renaming a constant only touches source code.
 */
#pragma once

#include <string_view>

// The internal name of a style-class property: the key of its value in a
// style class, in the class's archive, and in what an overrides object and a
// default resolver are asked for. Names compare exactly. The set is open: a
// host may use names of its own (the properties of an animation type, for
// example); these are the library's, in the order of their declaration.
using NQStyleClassPropertyName = std::string_view;

// The views point at string literals, which live as long as the program, so they can be stored
// freely. A host name built at run time has no such guarantee: the view does not own its
// characters, and their buffer must outlive every copy of the view.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameForeColor = "foreColor";
// The highlighted variant is a separate key with an "h" in front and the next letter in upper
// case: "foreColor" becomes "hForeColor". Nothing here links the pair, so setting one does not set
// the other.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameHighlightedForeColor = "hForeColor";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontSize = "fontSize";
// This key has a hyphen, unlike the camel-case font keys around it, so it can't be derived from
// the constant's name; "fontTextDecoration" would match nothing.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontTextDecoration = "text-decoration";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontWeight = "fontWeight";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontStyle = "fontStyle";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontFamily = "fontFamily";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontCategory = "fontCategory";
// Written in lower case with an underscore, and without the "font" prefix that its constant's name
// suggests.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFontInviteMessageColor =
    "invitemessage_color";
// The stored text says "back" where the constant says Background: "backColor" here and
// "hBackColor" for the highlighted one.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBackgroundColor = "backColor";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameHighlightedBackgroundColor = "hBackColor";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameLabelClass = "labelClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameLabelWidth = "labelWidth";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameLabelHorizontalAlignment = "labelHAligh";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameLabelVerticalAlignment = "labelVAlign";
// Odd and even items have separate keys, so a class may hold a value for one and leave the other
// absent.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameListItemOddItemClass = "listOddItemClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameListItemEvenItemClass = "listEvenItemClass";
// The undivided radius and the four corners below are five independent keys. Asking for
// "bRadiusTL" does not by itself consult "borderRadius"; any fallback from a corner to the common
// radius has to be made by the code that reads them.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderRadius = "borderRadius";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderRadiusTopLeftCorner = "bRadiusTL";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderRadiusTopRightCorner = "bRadiusTR";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderRadiusBottomLeftCorner = "bRadiusBL";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderRadiusBottomRightCorner = "bRadiusBR";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderStyle = "borderStyle";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderWidth = "borderWidth";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBorderColor = "borderColor";
// There is one key per side and no combined margin key in this list, so a uniform margin takes
// four values. The padding keys further down follow the same pattern.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameMarginTop = "marginTop";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameMarginRight = "marginRight";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameMarginBottom = "marginBottom";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameMarginLeft = "marginLeft";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameImageScaleType = "imgScaleType";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNamePlaceHolderImage = "phimage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameShowImageLoadingIndicator = "ilindicator";
// Names are compared whole, so "bgimage" does not match "bgimagemode" although it is its
// beginning. A lookup by prefix would confuse the two.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBackgroundImage = "bgimage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBackgroundImageMode = "bgimagemode";
// Breaks the "h" prefix pattern of the highlighted colours: the word is spelled out and the rest
// is "Bgimage", with a capital B only.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameHighlightedBackgroundImage =
    "highlightedBgimage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameListShowSeparators = "showSeparators";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameDatePickerImage = "dpimage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNamePromptImage = "pmtImage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNamePaddingTop = "paddingTop";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNamePaddingRight = "paddingRight";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNamePaddingBottom = "paddingBottom";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNamePaddingLeft = "paddingLeft";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameApplicationBarTitleImage =
    "appBarTitleImage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameApplicationBarLargeTitleMode =
    "appBarLargeTitleMode";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameGroupCaptionClass = "groupCaptionClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameGroupSeparatorClass = "groupSeparatorClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameImageClass = "imageClass";
// Plain words with no prefix, so a host that adds names of its own must avoid "height" and "width"
// for anything else.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameHeight = "height";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameWidth = "width";
// The constant ends in Class but the text does not, unlike "groupSeparatorClass" above.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameHorizontalSeparatorClass =
    "horizontalSeparator";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameDashboardGridClass = "dashboardGridClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameDashboardTabClass = "dashboardTabClass";
// From here some keys start with a capital letter. Case counts in the comparison: "themeAnimated"
// would not find a value kept under "ThemeAnimated".
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameTransformation =
    "ThemeTransformationReference";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimated = "ThemeAnimated";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimationDuration = "AnimationDuration";
// The four dragging keys drop the Class ending of their constants and end in "Dragging" instead.
// "AcceptDragging" is contained in "NoAcceptDragging", another pair that only a whole comparison
// tells apart.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameStartDraggingClass = "StartDragging";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAcceptDragClass = "AcceptDragging";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameNoAcceptDragClass = "NoAcceptDragging";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameDragOverClass = "DragOverDragging";
// Only the default button's key is shortened, to "def"; the back button's keys below match their
// constants apart from the first letter's case.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameDefaultButtonClass = "defButtonClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBackButtonClass = "backButtonClass";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBackButtonImage = "backButtonImage";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameBackButtonText = "backButtonText";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameMotionEffectMaxVerticalOffset =
    "maxVertOffset";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameMotionEffectMaxHorizontalOffset =
    "maxHorOffset";
// "AppPrimaryColor" is the beginning of "AppPrimaryColorDark", yet they are two properties and
// either may be set without the other.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameApplicationPrimaryColor = "AppPrimaryColor";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameApplicationPrimaryColorDark =
    "AppPrimaryColorDark";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameApplicationAccentColor = "AppAccentColor";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameApplicationActionTintColor =
    "AppActionTintColor";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimationTypeIdentifier =
    "AnimationTypeIdentifier";
// A dimension is split over two keys, the number and its unit, so a reader has to fetch both:
// "AnimationWidthValue" alone does not tell what it is measured in. The height is split the same
// way.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimationWidthValue = "AnimationWidthValue";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimationWidthUnit = "AnimationWidthUnit";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimationHeightValue =
    "AnimationHeightValue";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameAnimationHeightUnit = "AnimationHeightUnit";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameLoadingAnimationClass = "loadingAnimClass";
// The text does not mention progress, and neither do the title and description keys below.
// "AnimationClassReference" is also distinct from "loadingAnimClass", so the two animation classes
// are looked up separately.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameProgressAnimationClass =
    "AnimationClassReference";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameProgressTitleClass = "TitleClassReference";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameProgressDescriptionClass =
    "DescriptionClassReference";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameElevation = "Elevation";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameScrollIndicatorsStyle = "scrollIndStyle";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameScrollIndicatorsVisibility =
    "scrollIndVisibility";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameScrollBouncingStyle = "scrollBouncing";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameCallOptions = "callOptions";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameFormContentSizeChange = "contentSizeChange";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameInputViewAppearance = "inputViewAppearance";
// The selected and unselected tab pages have a key each, with the "Theme" prefix and the
// "ClassReference" ending that their constants lack.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameSelectedTabPageClass =
    "ThemeSelectedTabPageClassReference";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameUnselectedTabPageClass =
    "ThemeUnselectedTabPageClassReference";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameTabsPosition = "tabs_position";
// The least telling key of the tab group: "line_color" has no "tab" in it, while the indicator,
// background and height keys start with "tab_strip_". Search for the constant rather than guess
// the text.
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameTabsStripSeparatorColor = "line_color";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameTabsStripIndicatorColor =
    "tab_strip_indicator_color";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameTabsStripBackgroundColor =
    "tab_strip_background_color";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameTabsStripHeight = "tab_strip_height";
inline constexpr NQStyleClassPropertyName NQStyleClassPropertyNameReadonlyClass = "ReadonlyClass";
