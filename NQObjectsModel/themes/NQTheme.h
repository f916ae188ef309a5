#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQThemeClass;
class NQThemeClassApplication;
class NQThemeClassApplicationBars;
class NQThemeClassAttribute;
class NQThemeClassAttributeReadOnly;
class NQThemeClassAttributeSubtitle;
class NQThemeClassAttributeTitle;
class NQThemeClassForm;
class NQThemeClassGroup;
class NQThemeClassGroupSeparator;
class NQThemeClassLabel;
class NQThemeClassLabelSubtitle;
class NQThemeClassLabelTitle;

// The theme kind of style object: a tree of theme classes, completed so that
// it holds a class of every kind a theme needs, with a set of default classes
// of its own (one fresh class of each needed kind with its required
// sub-classes), the theme to use when the user interface is dark and the
// key colour that its document gives. Every class of the tree, at any depth,
// is one of its style classes under its lower-cased name; a top-level class
// (and a default class) belongs to the theme. Archived, after the base,
// under "defaultThemeClassesByFullName.nq", "keyColor.nq" (the colour of the
// document, not the one computed) and "darkThemeName.nq".
class NQTheme : public NQStyleKBObject {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQTheme)

    // Keyed by lower-cased name.
    using ThemeClasses = std::map<std::string, std::shared_ptr<NQThemeClass>>;

    // A theme of the classes (top-level ones with their sub-classes),
    // completed: every class of the trees, a class of each needed kind that
    // no class of that exact name stands for, and the required sub-classes
    // of the top-level classes. With no classes, its classes are its default
    // classes themselves.
    static std::shared_ptr<NQTheme>
    create(std::string name, const std::vector<std::shared_ptr<NQThemeClass>>& themeClasses = {},
           const std::vector<std::shared_ptr<NQTransformation>>& transformations = {},
           std::optional<NQColor> legacyKeyColor = std::nullopt,
           std::optional<std::string> darkThemeName = std::nullopt,
           std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts = {});
    NQTheme(ConstructionKey, std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
            const std::vector<std::shared_ptr<NQTransformation>>& transformations,
            std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts, ThemeClasses defaultThemeClasses,
            std::optional<NQColor> legacyKeyColor, std::optional<std::string> darkThemeName);
    // The empty instance that an archive fills.
    NQTheme() = default;

    // The process-wide theme used when the application names none: no name
    // (the empty string), its default classes only, no dark theme, no key
    // colour. Built once, on first use.
    static std::shared_ptr<NQTheme> defaultTheme();

    // The loader of a theme document: "Properties" (its "dark_theme"), then
    // the sections of every style object, with a theme class for each
    // "Styles" entry: of the library kind its name names exactly, else of the
    // host kind registered for it, else a plain theme class.
    static std::unique_ptr<MetadataLoader>
    metadataLoader(std::string name, std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects);
    // The dark theme a theme document names in "Properties" ("dark_theme", a
    // theme reference); none when it names none.
    static std::optional<std::string> darkThemeNameFromMetadata(const NQValue& metadata);

    // The theme to use when the user interface is dark, or none.
    const std::optional<std::string>& darkThemeName() const { return _darkThemeName; }
    // The key colour the document's application class gives besides its
    // action tint colour, or none.
    const std::optional<NQColor>& legacyKeyColor() const { return _legacyKeyColor; }
    // The action tint colour of the class "Application" (its own or
    // inherited), else the document's key colour; none without either.
    std::optional<NQColor> keyColor() const override;

    // Every class of the tree by lower-cased name.
    ThemeClasses themeClassesByFullName() const;
    // The class under the lower-cased name, at any depth of the tree, or none.
    std::shared_ptr<NQThemeClass> themeClassForFullName(const std::string& name) const;
    const ThemeClasses& defaultThemeClassesByFullName() const { return _defaultThemeClassesByFullName; }
    // The default class under the lower-cased name, or none.
    std::shared_ptr<NQThemeClass> defaultThemeClassForFullName(const std::string& name) const;

    // ---- The class of each kind ----
    //
    // themeClass<Kind>: the class under the kind's full name (at any depth of
    // the tree, without regard to case) when it is of that kind (or derives
    // from it), else none; defaultThemeClass<Kind>: the same among the
    // theme's default classes, which hold no form class. Each call looks
    // again, so a class added later is found.
#define NQ_THEME_CLASS_GETTERS(Suffix, Kind)                                                                 \
    std::shared_ptr<Kind> themeClass##Suffix() const;                                                        \
    std::shared_ptr<Kind> defaultThemeClass##Suffix() const
    NQ_THEME_CLASS_GETTERS(Form, NQThemeClassForm);
    NQ_THEME_CLASS_GETTERS(Application, NQThemeClassApplication);
    NQ_THEME_CLASS_GETTERS(ApplicationBars, NQThemeClassApplicationBars);
    NQ_THEME_CLASS_GETTERS(Attribute, NQThemeClassAttribute);
    NQ_THEME_CLASS_GETTERS(AttributeTitle, NQThemeClassAttributeTitle);
    NQ_THEME_CLASS_GETTERS(AttributeSubtitle, NQThemeClassAttributeSubtitle);
    NQ_THEME_CLASS_GETTERS(AttributeReadOnly, NQThemeClassAttributeReadOnly);
    NQ_THEME_CLASS_GETTERS(Label, NQThemeClassLabel);
    NQ_THEME_CLASS_GETTERS(LabelTitle, NQThemeClassLabelTitle);
    NQ_THEME_CLASS_GETTERS(LabelSubTitle, NQThemeClassLabelSubtitle);
    NQ_THEME_CLASS_GETTERS(Group, NQThemeClassGroup);
    NQ_THEME_CLASS_GETTERS(GroupSeparator, NQThemeClassGroupSeparator);
#undef NQ_THEME_CLASS_GETTERS

    // A class of the kind of the class the parent name names (without regard
    // to case), made from the metadata, added to that class's sub-classes
    // with it as owner, and stored under its lower-cased name; none, and
    // nothing changed, when no class has that name.
    std::shared_ptr<NQThemeClass> addClassWithName(const std::string& name, const std::string& parentName,
                                                   const NQValue& metadata);

    // A theme holds theme classes only: another class is refused with an
    // error. A class without a parent class gets the theme as owner.
    std::optional<NQError> addStyleClass(const std::shared_ptr<NQStyleClass>& styleClass) override;
    std::optional<NQError>
    replaceStyleClasses(const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses) override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // No object when the default classes are missing or not a dictionary of
    // theme classes, a style class is not a theme class, the key colour is
    // not a colour or the dark theme name not a text.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Makes the theme the owner of a class that has no parent class.
    void adopt(NQThemeClass& themeClass);

    std::optional<NQColor> _legacyKeyColor;
    std::optional<std::string> _darkThemeName;
    ThemeClasses _defaultThemeClassesByFullName;
};
