/*
 * Loads the style objects in stages: the list gives the first infos, a second pass adds the
 * documents they depend on, closures are computed, and the objects are built with dependencies
 * first. InfoList carries the infos between the stages and keeps one per lower-cased name. A small
 * table of kinds supplies the two steps that differ between themes and design systems, finding
 * dependencies and building. The tables of the context are filled only after every object has been
 * built, so a failed load adds none of them.
 */
#include "NQObjectsModel/styles/NQStyleObjectsReader.h"

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <set>

namespace {

using Info = NQStyleObjectMetadataLoadInfo;
using Infos = std::vector<std::shared_ptr<Info>>;
using StyleObjects = std::vector<std::shared_ptr<NQStyleKBObject>>;

constexpr std::string_view listDocumentName = "themes";
constexpr std::string_view styleObjectSuffix = ".theme";

using Dependencies = std::optional<std::vector<std::string>>;

// How each kind of style object is read: what it depends on, from its
// document, and how it is built.
struct StyleObjectKind {
    NQObjectType type;
    // darkThemesNeeded matters to themes alone; the design-system row ignores it.
    NQResult<Dependencies> (*dependsOn)(NQReadContext& context, const NQValue& document,
                                        bool darkThemesNeeded);
    // built holds the objects finished so far, which is why the calls must follow the dependency
    // order.
    NQResult<std::shared_ptr<NQStyleKBObject>> (*build)(NQReadContext& context, const std::string& name,
                                                        const NQValue& document, const StyleObjects& built);
};

// Gives the typed factory of each kind one common signature, so that the table can hold it as a
// plain function pointer. The cast goes up to the base class, and errors pass through NQ_TRY
// unchanged.
template <typename Kind>
NQResult<std::shared_ptr<NQStyleKBObject>> buildKind(NQReadContext& context, const std::string& name,
                                                     const NQValue& document, const StyleObjects& built) {
    return std::static_pointer_cast<NQStyleKBObject>(
        NQ_TRY(NQStyleKBObject::styleKBObjectWithName<Kind>(context, name, document, built)));
}

// Imports are followed whether or not dark themes are needed; the unnamed parameters only fit the
// table's pointer type.
NQResult<Dependencies> designSystemDependsOn(NQReadContext&, const NQValue& document, bool) {
    return NQDesignSystemObject::importsDesignSystemNamesFromMetadata(document);
}

// A theme depends on its dark theme only when dark themes are needed. The
// name comes from the document and names the dark theme's own document: one
// that would leave the metadata folder is refused here, where it is written.
NQResult<Dependencies> themeDependsOn(NQReadContext& context, const NQValue& document,
                                      bool darkThemesNeeded) {
    if (!darkThemesNeeded) {
        return Dependencies();
    }
    std::optional<std::string> darkTheme = NQTheme::darkThemeNameFromMetadata(document);
    if (!darkTheme) {
        return Dependencies();
    }
    // checkSegment answers something when the name is refused, so the true branch is the failure.
    if (NQSafePath::checkSegment(*darkTheme)) {
        // Both guards are named locals so that they are still alive when context.error runs, which
        // places the error at "dark_theme" inside "Properties".
        auto inProperties = context.at("Properties");
        auto inDarkTheme = context.at("dark_theme");
        return NQFailure(context.error(document["Properties"]["dark_theme"],
                                       "The dark theme name " + NQSafePath::quotedForMessage(*darkTheme) +
                                           " would leave the metadata folder."));
    }
    return Dependencies(std::vector<std::string>{std::move(*darkTheme)});
}

// A further kind needs more than a row here: readStyleObjects picks the table by class,
// readDependencies treats design systems apart, and existingInfo of the load info knows the two
// classes by name.
constexpr StyleObjectKind styleObjectKinds[] = {
    {NQObjectType::DesignSystem, designSystemDependsOn, buildKind<NQDesignSystemObject>},
    {NQObjectType::Theme, themeDependsOn, buildKind<NQTheme>},
};

// Null for a type without a row; callers must check before they use the kind.
const StyleObjectKind* kindOfType(NQObjectType type) {
    for (const StyleObjectKind& kind : styleObjectKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

NQError invalidTypeError(NQReadContext& context, const NQValue& metadata) {
    return context.error(metadata, "Invalid style object type");
}

// Whether the load reads the dark themes: the application follows the
// preferred colour scheme (the host reports appearance changes at run time),
// or its own scheme is dark.
bool darkThemesNeeded(const NQReadContext& context) {
    const auto& entryPoint = context.entryPoint();
    // The resolved scheme is asked for only when there is an entry point and the first test has
    // failed.
    return NQApplicationModel::applicationEntryPointPreferredColorSchemeEnabled(entryPoint) ||
           (entryPoint && NQApplicationModel::applicationEntryPointResolvedBaseColorScheme(entryPoint) ==
                              NQApplicationModel::BaseColorScheme::dark);
}

struct StyleObjectDocument {
    NQValue document;
    Dependencies dependsOn;
};

// The document of a style object, which must be a JSON object, and what it
// depends on when read as the kind (none without a kind, or when the kind's
// dependencies are not followed).
NQResult<StyleObjectDocument> styleObjectDocument(NQReadContext& context, const std::string& name,
                                                  const StyleObjectKind* kind, bool darkThemes) {
    // The file name comes from the lower-cased name, so "Main" and "MAIN" both lead to
    // "main.theme".
    const std::string documentName = NQString::lowercase(name);
    const std::string suffix(styleObjectSuffix);
    return context.readingDocument(documentName, suffix, [&]() -> NQResult<StyleObjectDocument> {
        NQValue document = NQ_TRY(context.document(documentName, suffix));
        if (!document.isDictionary()) {
            return NQFailure(context.error(document, "Could not read Style Object metadata"));
        }
        // Must come before the document is moved into the result below. Without a kind the
        // dependencies stay absent, and nothing further is followed from this document.
        Dependencies dependsOn =
            kind ? NQ_TRY(kind->dependsOn(context, document, darkThemes)) : Dependencies();
        return StyleObjectDocument{std::move(document), std::move(dependsOn)};
    });
}

// The infos by lower-cased name, with the order they were first met in.
class InfoList {
public:
    std::shared_ptr<Info> find(const std::string& key) const {
        const auto found = _byName.find(key);
        return found == _byName.end() ? nullptr : found->second;
    }
    // A later info of the same lower-cased name replaces the earlier in its place.
    void put(std::shared_ptr<Info> info) {
        std::string key = NQString::lowercase(info->name());
        // The key is copied into the map, so it can still be moved into _keys. The second member
        // of the result is true only for a new key: putting "Main", "Other" and then "main" leaves
        // the keys main, other, with the last info in first place.
        if (_byName.insert_or_assign(key, std::move(info)).second) {
            _keys.push_back(std::move(key));
        }
    }
    const std::vector<std::string>& keys() const { return _keys; }
    const Info::InfosByName& byName() const { return _byName; }
    Infos inOrder() const {
        Infos infos;
        infos.reserve(_keys.size());
        for (const std::string& key : _keys) {
            infos.push_back(_byName.at(key));
        }
        return infos;
    }

private:
    Info::InfosByName _byName;
    std::vector<std::string> _keys;
};

// The entries of the "themes" list, each with its document and dependencies.
std::optional<NQError> readListedInfos(NQReadContext& context, const NQValue& list, const NQValue& entries,
                                       bool darkThemes, InfoList& infos) {
    const std::shared_ptr<NQApplicationSettings>& settings = context.settings();
    // Present only in a load limited to one style object whose settings give a name; otherwise all
    // entries are read.
    const std::optional<std::string> wanted =
        context.flags().styleObjectOnly && settings ? settings->styleObjectName() : std::nullopt;
    // None without settings, but wanted is absent then as well, and the type below falls back to
    // Theme instead.
    const NQObjectType wantedType = settings ? settings->styleObjectType() : NQObjectType::None;
    bool taken = false;
    auto inThemes = context.at("Themes");
    return context.forEach(entries, [&](const NQValue& entry) -> std::optional<NQError> {
        // Once the wanted entry has been taken, the rest of the list is passed over without any
        // checks, a second entry of the same name included. Entries ahead of it must still be
        // dictionaries with a string "Name".
        if (taken) {
            return std::nullopt;
        }
        if (!entry.isDictionary()) {
            return context.error(list, "Expected Style Object's medatata to be a JSON object.");
        }
        const NQValue& nameValue = entry["Name"];
        if (!nameValue.isString()) {
            return context.error(entry, "Expected Style Object's medatata to have a 'Name'.");
        }
        const std::string name(nameValue.stringView());
        if (wanted) {
            // Compared exactly, letter case included, unlike the lower-cased keys used elsewhere.
            // If no entry matches, the list adds no infos and the load ends empty without an
            // error.
            if (name != *wanted) {
                return std::nullopt;
            }
            taken = true;
        }
        const NQValue& typeValue = entry["Type"];
        // An entry without "Type" is a theme in a full load and takes the settings' type in a
        // limited one. A "Type" that is not a string becomes None and is refused, as is one that
        // differs from the wanted type.
        NQObjectType type = wanted ? wantedType : NQObjectType::Theme;
        if (!typeValue.isAbsent()) {
            type = typeValue.isString() ? NQObjectHelper::objectTypeEnumFromString(typeValue.stringView())
                                        : NQObjectType::None;
            if (type == NQObjectType::None || (wanted && type != wantedType)) {
                return context.error(entry, "Invalid Style Object's medatata 'Type'.");
            }
        } else if (wanted && type == NQObjectType::None) {
            return context.error(entry, "Invalid Style Object's medatata 'Type'.");
        }
        const StyleObjectKind* kind = kindOfType(type);
        // The document is read even when the type has no row in the table, so a document that
        // fails to read is reported ahead of the unsupported type.
        StyleObjectDocument read = NQ_TRY(styleObjectDocument(context, name, kind, darkThemes));
        if (!kind) {
            return invalidTypeError(context, entry);
        }
        infos.put(std::make_shared<Info>(name, type, std::move(read.document), std::move(read.dependsOn)));
        return std::nullopt;
    });
}

// The style objects the listed ones depend on that the list leaves out (or
// that the wanted name excludes), each of the kind of the one that needs it.
std::optional<NQError> readDependencies(NQReadContext& context, bool darkThemes, InfoList& infos) {
    // Goes by index and asks for the size again each round, because put appends to the keys during
    // the loop and would invalidate iterators. If only A is listed, A imports B and B imports C,
    // the keys grow from a to a, b and then a, b, c, and the loop visits all three.
    for (std::size_t index = 0; index < infos.keys().size(); ++index) {
        const std::shared_ptr<Info> info = infos.find(infos.keys()[index]);
        for (const std::string& dependency : info->dependsOn().value_or(std::vector<std::string>())) {
            // Skips what is known already, which also ends the loop when objects depend on each
            // other. Such a cycle is not reported here but by the closure computation afterwards.
            if (infos.find(NQString::lowercase(dependency))) {
                continue;
            }
            // A dark theme's own dark theme is not followed.
            const StyleObjectKind* kind =
                info->type() == NQObjectType::DesignSystem ? kindOfType(info->type()) : nullptr;
            StyleObjectDocument read = NQ_TRY(styleObjectDocument(context, dependency, kind, darkThemes));
            infos.put(std::make_shared<Info>(dependency, info->type(), std::move(read.document),
                                             std::move(read.dependsOn)));
        }
        // Checked after each info, since one info may have led to several documents being read.
        NQ_TRY_VOID(context.checkCancelled());
    }
    return std::nullopt;
}

} // namespace

// For Brand needing base, then Base, then Extra, the first pass skips Brand and places Base, the
// second starts over and places Brand, and the third places Extra. Starting over after each
// placement is what lets the earlier info go first.
Infos NQStyleObjectsReader::dependencyOrder(const Infos& infos) {
    Infos ordered;
    ordered.reserve(infos.size());
    std::set<std::string> placed;
    std::vector<bool> done(infos.size(), false);
    // Each pass places the first info whose dependencies are all placed;
    // closures without cycles guarantee one.
    while (ordered.size() < infos.size()) {
        bool progressed = false;
        for (std::size_t index = 0; index < infos.size(); ++index) {
            if (done[index]) {
                continue;
            }
            const auto& dependencies = infos[index]->allDependsOn();
            // An absent closure counts as free to go, so closures must be computed beforehand for
            // the order to hold.
            const bool ready =
                !dependencies || std::all_of(dependencies->begin(), dependencies->end(),
                                             [&](const std::string& name) { return placed.contains(name); });
            if (ready) {
                done[index] = true;
                // Lower-cased to match the names in the closures; with the written form, a name
                // containing capitals would never be found.
                placed.insert(NQString::lowercase(infos[index]->name()));
                ordered.push_back(infos[index]);
                progressed = true;
                break;
            }
        }
        // Ends the loop when nothing can be placed, as with a dependency that is not among the
        // infos. The result is then shorter than the input.
        if (!progressed) {
            break;
        }
    }
    return ordered;
}

NQResult<StyleObjects> NQStyleObjectsReader::loadStyleObjects(NQReadContext& context) {
    const std::string listName(listDocumentName);
    InfoList infos;
    const bool darkThemes = darkThemesNeeded(context);
    // The result tells a missing list (false) from one that was read (true). Both a missing
    // document and a missing "Themes" key give false, while a document that is not a dictionary is
    // an error.
    const bool listed = NQ_TRY(context.readingDocument(listName, std::nullopt, [&]() -> NQResult<bool> {
        const NQValue list = NQ_TRY(context.document(listName, std::nullopt, false, false));
        if (list.isAbsent()) {
            return false;
        }
        if (!list.isDictionary()) {
            return NQFailure(context.error(list, "Expected Themes' metadata to be a JSON object."));
        }
        const NQValue entries = NQUtilities::arrayFromObject(list["Themes"]);
        if (entries.isAbsent()) {
            return false;
        }
        NQ_TRY_VOID(readListedInfos(context, list, entries, darkThemes, infos));
        return true;
    }));
    if (!listed) {
        return StyleObjects();
    }
    NQ_TRY_VOID(context.checkCancelled());
    NQ_TRY_VOID(readDependencies(context, darkThemes, infos));
    NQ_TRY_VOID(context.checkCancelled());
    // Runs after readDependencies, because a dependency not among the infos is an error here. The
    // walk for one info also fills those it depends on, so the test spares them a second
    // computation.
    for (const std::string& key : infos.keys()) {
        const std::shared_ptr<Info> info = infos.find(key);
        if (!info->allDependsOn()) {
            NQ_TRY_VOID(info->calculatedAllDependsOnFrom(infos.byName()));
        }
    }
    NQ_TRY_VOID(context.checkCancelled());
    StyleObjects built;
    // built grows as the loop runs, so each build call sees just the objects placed before it.
    for (const std::shared_ptr<Info>& info : dependencyOrder(infos.inOrder())) {
        const StyleObjectKind* kind = kindOfType(info->type());
        if (!kind) {
            return NQFailure(invalidTypeError(context, info->metadata()));
        }
        const std::string documentName = NQString::lowercase(info->name());
        std::shared_ptr<NQStyleKBObject> styleObject =
            NQ_TRY(context.readingDocument(documentName, std::string(styleObjectSuffix), [&] {
                return kind->build(context, info->name(), info->metadata(), built);
            }));
        built.push_back(std::move(styleObject));
    }
    return built;
}

std::optional<NQError> NQStyleObjectsReader::readStyleObjects(NQReadContext& context) {
    // A failure returns here, before the tables or the style object names are touched.
    const StyleObjects styleObjects = NQ_TRY(loadStyleObjects(context));
    std::vector<std::string> names;
    names.reserve(styleObjects.size());
    for (const std::shared_ptr<NQStyleKBObject>& styleObject : styleObjects) {
        std::string name = NQString::lowercase(styleObject->name().value_or(std::string()));
        // The class of the built object decides the table, not the type from the list. The name is
        // copied in as the key, because it is moved into names further down.
        if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject)) {
            context.tables()
                .mutableTable<NQDesignSystemObject>(NQObjectTypeIdentifierDesignSystem)
                .insert_or_assign(name, std::move(designSystem));
        } else if (auto theme = std::dynamic_pointer_cast<NQTheme>(styleObject)) {
            context.tables().mutableTable<NQTheme>(NQObjectTypeIdentifierTheme).insert_or_assign(name, theme);
        }
        names.push_back(std::move(name));
    }
    // Set once at the end, with the names in building order, so dependencies stand before the
    // objects that need them.
    context.setStyleObjectNames(std::move(names));
    return std::nullopt;
}

// Adds readStyleObjects to the reading steps under the key "styleObjects", along with the name of
// the list document it starts from.
NQ_REGISTRATION(StyleObjectReaders) {
    NQMetadataReaders::steps().add("styleObjects",
                                   {NQReadingPlace::StyleObjects, NQStyleObjectsReader::readStyleObjects,
                                    std::string(listDocumentName), "style objects"});
}
