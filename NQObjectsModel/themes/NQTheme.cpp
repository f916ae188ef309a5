/*
 * Builds, loads, queries and archives a theme, whose classes form trees and are also kept flat by
 * name. A document passes through the metadata loader, which makes a class for each entry and then
 * calls NQTheme::create. There the required classes are filled in, a default set is made, and only
 * then does the theme become the owner of the top-level classes. Later additions keep the same
 * rule: a sub-class belongs to its parent class, a top-level one to the theme. Lookups ignore
 * case, whereas the completion step compares names exactly.
 */
#include "NQObjectsModel/themes/NQTheme.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleKBObjectMetadataLoader.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include <algorithm>
#include <set>
#include <unordered_map>

NQ_REGISTER_CODING_CLASS(NQTheme)

namespace {

// Writing and reading share these keys, so changing one cuts off archives already written; without
// the first key, decoding fails outright.
constexpr std::string_view defaultThemeClassesByFullNameKey = "defaultThemeClassesByFullName.nq";
constexpr std::string_view keyColorKey = "keyColor.nq";
constexpr std::string_view darkThemeNameKey = "darkThemeName.nq";

// The kind whose document entry may carry the key colour.
constexpr std::string_view applicationKindClassName = "NQThemeClassApplication";

// Theme classes by name as written, in the order first stored.
class ClassesByName {
public:
    // The comparison is exact: "Label" and "label" are two different names here.
    bool contains(const std::string& name) const { return _positions.contains(name); }
    const std::vector<std::shared_ptr<NQThemeClass>>& classes() const { return _classes; }

    // A class stored under a name already there replaces the one there when replace is set.
    void store(const std::shared_ptr<NQThemeClass>& themeClass, bool replace) {
        // The current size is the index that the class gets if it is new, so it has to be taken
        // before the push below.
        const auto [position, inserted] = _positions.try_emplace(themeClass->name(), _classes.size());
        if (inserted) {
            _classes.push_back(themeClass);
        } else if (replace) {
            // The replacement keeps the old position: storing A, B and then another A gives the
            // new A followed by B.
            _classes[position->second] = themeClass;
        }
    }
    // The class and every class below it, parents before their sub-classes, each once.
    void storeTree(const std::shared_ptr<NQThemeClass>& root, bool replace) {
        // Classes are tracked by address, not by name, so a class reached twice is handled once
        // and a cycle ends, while two different classes of the same name both reach store, where
        // the replace flag decides.
        std::set<const NQThemeClass*> visited;
        std::vector<std::shared_ptr<NQThemeClass>> pending{root};
        while (!pending.empty()) {
            std::shared_ptr<NQThemeClass> themeClass = std::move(pending.back());
            pending.pop_back();
            if (!visited.insert(themeClass.get()).second) {
                continue;
            }
            store(themeClass, replace);
            const auto& subClasses = themeClass->themeSubClassesByName();
            // The pending list is a stack, so sub-classes are pushed in reverse to come out in map
            // order. With sub-classes a and b, b is pushed first, then a is popped and its whole
            // subtree is stored before b.
            for (auto entry = subClasses.rbegin(); entry != subClasses.rend(); ++entry) {
                pending.push_back(entry->second);
            }
        }
    }

private:
    std::vector<std::shared_ptr<NQThemeClass>> _classes;
    std::unordered_map<std::string, std::size_t> _positions;
};

// A class of each kind every theme needs, with its required sub-classes.
std::vector<std::shared_ptr<NQThemeClass>> makeDefaultThemeClasses() {
    ClassesByName all;
    for (const NQThemeClassKind* kind : NQThemeClassKind::requiredTopLevelKinds()) {
        std::shared_ptr<NQThemeClass> themeClass = NQThemeClass::withKind(*kind);
        // A top-level class takes over the place of a sub-class of the same name that an earlier
        // kind brought in. The tree is stored without replacing, so its sub-classes only fill
        // names that are still free.
        all.store(themeClass, true);
        themeClass->addRequiredSubClasses();
        all.storeTree(themeClass, false);
    }
    return all.classes();
}

// Every class of the trees (a later class replacing an earlier one of the
// same name), a class of each needed kind whose full name no class has
// exactly, and the required sub-classes of the top-level classes.
std::vector<std::shared_ptr<NQThemeClass>>
completeRequiredThemeClasses(const std::vector<std::shared_ptr<NQThemeClass>>& themeClasses) {
    ClassesByName all;
    for (const auto& themeClass : themeClasses) {
        if (themeClass) {
            // This runs on the caller's own trees before anything is filled in, so that the
            // required classes added below can see which names are taken.
            all.storeTree(themeClass, true);
        }
    }
    for (const NQThemeClassKind* kind : NQThemeClassKind::requiredTopLevelKinds()) {
        // A class named in another case does not count as the required one, so a fresh class is
        // added beside it.
        if (!all.contains(std::string(kind->fullName))) {
            all.store(NQThemeClass::withKind(*kind), true);
        }
    }
    // The loop runs over a copy because storeTree may append to the list, which would invalidate
    // the iterators.
    for (const auto& themeClass : std::vector(all.classes())) {
        if (!themeClass->parentThemeClass()) {
            themeClass->addRequiredSubClasses();
            // The root and the classes already known stay as they are; only names that
            // addRequiredSubClasses newly brought in are appended.
            all.storeTree(themeClass, false);
        }
    }
    return all.classes();
}

// The first "Colors" entry named "Key Color" or "KeyColor" (without regard
// to case) whose "Color" is a colour.
std::optional<NQColor> keyColorOfColors(const NQValue& entry) {
    const NQValue colors = NQUtilities::arrayFromObject(entry["Colors"]);
    for (const NQValue& color : colors.items()) {
        const NQValue& name = color["Name"];
        if (!name.isString() || name.stringView().empty() ||
            !(NQString::equalsIgnoringCase(name.stringView(), "Key Color") ||
              NQString::equalsIgnoringCase(name.stringView(), "KeyColor"))) {
            continue;
        }
        // An entry with the right name but no readable colour does not end the search; a later
        // entry may still give one.
        if (auto value = NQColor::colorFromValue(color["Color"])) {
            return value;
        }
    }
    return std::nullopt;
}

// Collects what a theme needs besides its style sections. The dark theme name is read before the
// sections, the key colour is picked up while classes are made, and makeStyleObject hands both to
// NQTheme::create, so it has to run last.
class ThemeMetadataLoader final : public NQStyleKBObjectMetadataLoader {
public:
    using NQStyleKBObjectMetadataLoader::NQStyleKBObjectMetadataLoader;

    std::optional<NQError> loadStyleSections(NQReadContext& context, const NQValue& metadata) override {
        // The first colour found is kept, so one left from an earlier load would block the colour
        // of this document.
        _legacyKeyColor.reset();
        _darkThemeName = NQTheme::darkThemeNameFromMetadata(metadata);
        return NQStyleKBObjectMetadataLoader::loadStyleSections(context, metadata);
    }

    NQResult<std::shared_ptr<NQStyleClass>> makeStyleClass(NQReadContext&, const std::string& name,
                                                           const NQValue& metadata) override {
        const NQThemeClassKind* kind = NQThemeClassKind::forTopLevelEntry(name);
        if (!kind) {
            kind = NQThemeClassKind::hostKindForEntry(name);
        }
        std::shared_ptr<NQThemeClass> themeClass =
            (kind ? *kind : NQThemeClass::themeClassKind()).make(name, metadata);
        // The class must exist by now, because the key colour depends on its kind and on its tint
        // property.
        readLegacyKeyColor(themeClass, metadata);
        return std::static_pointer_cast<NQStyleClass>(themeClass);
    }

    NQResult<std::shared_ptr<NQStyleKBObject>> makeStyleObject(NQReadContext&) override {
        std::vector<std::shared_ptr<NQThemeClass>> themeClasses;
        themeClasses.reserve(styles().size());
        for (const auto& styleClass : styles()) {
            // The unchecked cast relies on makeStyleClass producing nothing but theme classes; an
            // object of another type here would be undefined behaviour.
            themeClasses.push_back(std::static_pointer_cast<NQThemeClass>(styleClass));
        }
        return std::static_pointer_cast<NQStyleKBObject>(NQTheme::create(styleObjectName(), themeClasses,
                                                                         transformations(), _legacyKeyColor,
                                                                         _darkThemeName, customFonts()));
    }

private:
    // The first application class without an action tint colour of its own
    // gives the key colour: its "Colors" entry of that name, else its "qv_key_color".
    void readLegacyKeyColor(const std::shared_ptr<NQThemeClass>& themeClass, const NQValue& metadata) {
        if (_legacyKeyColor || !themeClass->kind().isKindOf(applicationKindClassName)) {
            return;
        }
        // A class with a tint colour is passed over without ending the search, so a later
        // application class without one can still give the key colour.
        if (NQStyleClassHelper::colorProperty(
                NQStyleClassPropertyNameApplicationActionTintColor, themeClass,
                NQStyleClassHelper::propertyDefaultResolver(themeClass, nullptr))) {
            return;
        }
        _legacyKeyColor = keyColorOfColors(metadata);
        if (!_legacyKeyColor) {
            _legacyKeyColor = NQColor::colorFromValue(metadata["qv_key_color"]);
        }
    }

    std::optional<NQColor> _legacyKeyColor;
    std::optional<std::string> _darkThemeName;
};

} // namespace

std::shared_ptr<NQTheme>
NQTheme::create(std::string name, const std::vector<std::shared_ptr<NQThemeClass>>& themeClasses,
                const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                std::optional<NQColor> legacyKeyColor, std::optional<std::string> darkThemeName,
                std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts) {
    // The defaults are built even when classes are given, since each theme keeps its own set for
    // the default getters.
    const std::vector<std::shared_ptr<NQThemeClass>> defaults = makeDefaultThemeClasses();
    ThemeClasses defaultsByName;
    for (const auto& themeClass : defaults) {
        defaultsByName.insert_or_assign(NQString::lowercase(themeClass->name()), themeClass);
    }
    // This is true for an empty list as well as for one holding only nulls. The theme's classes
    // and its defaults are then the same objects, so a change to one shows in the other.
    const bool noClasses =
        std::ranges::all_of(themeClasses, [](const auto& themeClass) { return !themeClass; });
    const std::vector<std::shared_ptr<NQThemeClass>> classes =
        noClasses ? defaults : completeRequiredThemeClasses(themeClasses);
    auto theme = std::make_shared<NQTheme>(
        ConstructionKey(), std::move(name),
        std::vector<std::shared_ptr<NQStyleClass>>(classes.begin(), classes.end()), transformations,
        std::move(customFonts), std::move(defaultsByName), legacyKeyColor, std::move(darkThemeName));
    // Ownership is set only after make_shared has returned, because adopt calls shared_from_this,
    // which throws while the constructor is still running.
    for (const auto& themeClass : defaults) {
        theme->adopt(*themeClass);
    }
    for (const auto& themeClass : classes) {
        theme->adopt(*themeClass);
    }
    return theme;
}

// The constructor is public only so that make_shared can reach it; the private key type keeps
// outside code from calling it and so from skipping the completion and adoption done in create.
NQTheme::NQTheme(ConstructionKey, std::string name,
                 const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
                 const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                 std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts,
                 ThemeClasses defaultThemeClasses, std::optional<NQColor> legacyKeyColor,
                 std::optional<std::string> darkThemeName)
    : NQStyleKBObject(std::move(name), styleClasses, transformations, std::move(customFonts)),
      _legacyKeyColor(legacyKeyColor), _darkThemeName(std::move(darkThemeName)),
      _defaultThemeClassesByFullName(std::move(defaultThemeClasses)) {}

std::shared_ptr<NQTheme> NQTheme::defaultTheme() {
    // Initialization of a local static is thread-safe, but the theme itself is shared, so a change
    // made through the returned pointer is seen by every caller.
    static const std::shared_ptr<NQTheme> theme = create("");
    return theme;
}

std::unique_ptr<NQStyleKBObject::MetadataLoader>
NQTheme::metadataLoader(std::string name, std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects) {
    return std::make_unique<ThemeMetadataLoader>(std::move(name), std::move(loadedStyleObjects));
}

std::optional<std::string> NQTheme::darkThemeNameFromMetadata(const NQValue& metadata) {
    const NQValue& properties = metadata["Properties"];
    if (!properties.isDictionary() || properties.empty()) {
        return std::nullopt;
    }
    return NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::Theme, properties["dark_theme"]);
}

std::optional<NQColor> NQTheme::keyColor() const {
    if (auto actionTint = NQStyleKBObject::keyColor()) {
        return actionTint;
    }
    return _legacyKeyColor;
}

NQTheme::ThemeClasses NQTheme::themeClassesByFullName() const {
    ThemeClasses themeClasses;
    // The map is built anew on each call, so inserting into it or erasing from it leaves the theme
    // unchanged, although the classes in it are the theme's own.
    for (const auto& [name, styleClass] : styleClassesByName()) {
        if (auto themeClass = std::dynamic_pointer_cast<NQThemeClass>(styleClass)) {
            themeClasses.emplace(name, std::move(themeClass));
        }
    }
    return themeClasses;
}

std::shared_ptr<NQThemeClass> NQTheme::themeClassForFullName(const std::string& name) const {
    return std::dynamic_pointer_cast<NQThemeClass>(styleClassForName(name));
}

std::shared_ptr<NQThemeClass> NQTheme::defaultThemeClassForFullName(const std::string& name) const {
    // create stores the defaults under lower-cased names, so the name asked for has to be
    // lower-cased the same way.
    const auto found = _defaultThemeClassesByFullName.find(NQString::lowercase(name));
    return found == _defaultThemeClassesByFullName.end() ? nullptr : found->second;
}

std::shared_ptr<NQThemeClass>
NQTheme::addClassWithName(const std::string& name, const std::string& parentName, const NQValue& metadata) {
    std::shared_ptr<NQThemeClass> parent = themeClassForFullName(parentName);
    if (!parent) {
        return nullptr;
    }
    // The parent's maker decides the kind, so a class added below a label class is made as a label
    // class too.
    std::shared_ptr<NQThemeClass> themeClass = parent->classMaker()(name, metadata);
    // A class just made holds nothing, so its parent can always hold it.
    parent->addSubclass(themeClass);
    // Owned by its parent class, as every sub-class read from a document, so that it inherits.
    themeClass->setParentMember(parent);
    // The base version is enough here: the type is already known and the owner already set, which
    // is all that the override of this class would add.
    NQStyleKBObject::addStyleClass(themeClass);
    return themeClass;
}

void NQTheme::adopt(NQThemeClass& themeClass) {
    // Sub-classes are skipped so that they keep their parent class as owner, which lets callers
    // pass a whole flat list. A top-level class owned by something else is taken over by this
    // theme.
    if (!themeClass.parentThemeClass() && themeClass.parentMember().get() != this) {
        themeClass.setParentMember(shared_from_this());
    }
}

namespace {

NQError notAThemeClassError() {
    return NQError::defaultNQErrorWithDeveloperDescription("NQTheme style class must be NQThemeClass");
}

} // namespace

std::optional<NQError> NQTheme::addStyleClass(const std::shared_ptr<NQStyleClass>& styleClass) {
    if (!styleClass) {
        // A null class is ignored and reported as success, not as an error.
        return std::nullopt;
    }
    auto themeClass = std::dynamic_pointer_cast<NQThemeClass>(styleClass);
    if (!themeClass) {
        return notAThemeClassError();
    }
    adopt(*themeClass);
    return NQStyleKBObject::addStyleClass(styleClass);
}

std::optional<NQError>
NQTheme::replaceStyleClasses(const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses) {
    std::vector<std::shared_ptr<NQThemeClass>> themeClasses;
    for (const auto& styleClass : styleClasses) {
        if (!styleClass) {
            continue;
        }
        auto themeClass = std::dynamic_pointer_cast<NQThemeClass>(styleClass);
        if (!themeClass) {
            // All types are checked before the first class is adopted, so a list refused for one
            // wrong class leaves the owner of every class in it unchanged.
            return notAThemeClassError();
        }
        themeClasses.push_back(std::move(themeClass));
    }
    for (const auto& themeClass : themeClasses) {
        adopt(*themeClass);
    }
    return NQStyleKBObject::replaceStyleClasses(styleClasses);
}

void NQTheme::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQStyleKBObject::encodeWithCoder(coder);
    coder.encodeObjectDictionary(_defaultThemeClassesByFullName, defaultThemeClassesByFullNameKey);
    // Without a colour the key is left out, and decoding reads the colour as optional.
    if (_legacyKeyColor) {
        coder.encodeObject(std::make_shared<NQColorObject>(*_legacyKeyColor), keyColorKey);
    }
    coder.encodeString(_darkThemeName, darkThemeNameKey);
}

bool NQTheme::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQStyleKBObject::initWithCoder(coder)) {
        return false;
    }
    // The base accepts any style class, so the rule that a theme holds only theme classes is
    // checked again for archived data.
    for (const auto& entry : styleClassesByName()) {
        if (!std::dynamic_pointer_cast<NQThemeClass>(entry.second)) {
            return false;
        }
    }
    if (!coder.containsValueForKey(defaultThemeClassesByFullNameKey)) {
        return false;
    }
    auto defaults =
        coder.decodeObjectDictionary<NQThemeClass, ThemeClasses>(defaultThemeClassesByFullNameKey);
    auto keyColor = NQDecodeOptionalObject<NQColorObject>(coder, keyColorKey);
    auto darkThemeName = NQDecodeNullableString(coder, darkThemeNameKey);
    // Each result has two layers: an empty outer value means that decoding failed, while an empty
    // inner one only means that the theme has no key colour or dark theme.
    if (!defaults || !keyColor || !darkThemeName) {
        return false;
    }
    // The fields are assigned only once all three values have been read, so a failure in one of
    // them leaves none half set.
    _defaultThemeClassesByFullName = std::move(*defaults);
    _legacyKeyColor = *keyColor ? std::optional((*keyColor)->color()) : std::nullopt;
    _darkThemeName = std::move(*darkThemeName);
    return true;
}
