// The reader of business components: one ".bc" document per business
// component the application lists, read into its tree of levels with their
// attributes (which must be among the attributes read before) and the
// relations by which levels point at other business components.
//
// It is the pattern every reader follows: each function takes the read
// context, enters the member or element it reads (so that an error says
// where it was met), raises metadata errors through the context, and
// propagates failures with NQ_TRY, cancellation included, so that the happy
// path stays flat and nothing checks for cancellation by hand.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/core/NQNotFound.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQObjectsReading.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

using Relations = std::vector<std::shared_ptr<NQBusinessComponentRelation>>;

// Goes with the lower-cased name whenever a document is asked for: the component "Customer" is
// read from "customer" with this suffix.
constexpr std::string_view businessComponentSuffix = ".bc";

// No real business component nests its levels this deep; the bound keeps
// every walk over a level tree (and its cache file) small.
constexpr std::size_t maximumLevelDepth = 64;

// Names of attributes that only the server side holds end so; a level or a
// relation that meets one the attributes lack leaves it out.
constexpr std::string_view serverOnlySuffix = "_NQI";

// True when the value is present and reads as true.
bool isTrue(const NQValue& value) {
    // The helper's result is tested for being there, not for its content, so a missing flag counts
    // as false.
    return NQUtilities::numberWithBoolIfTrueFromValue(value).has_value();
}

// The fallback lets an error message be built even when the name is missing or cannot be given as
// a string.
std::string nameForMessage(const NQValue& value) {
    return NQUtilities::stringFromObject(value).value_or("(null)");
}

// The table is keyed by lower-cased name. Callers lower-case a name for the lookup but keep its
// original spelling in what they store or report.
const NQKBTable<NQAttributeInfo>& attributesRead(const NQReadContext& context) {
    return context.tables().table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute);
}

// An attribute without super type takes the first one a business component
// gives it, in list order, however many are read at once.
void loadSuperTypeIfNone(NQReadContext& context, const std::shared_ptr<NQAttributeInfo>& info,
                         const NQValue& superTypeValue) {
    // A first look that saves queuing a change for an attribute that already has its super type.
    // It does not settle the matter, since another component may be read at the same time; the
    // check inside the change does.
    if (info->superType()) {
        return;
    }
    if (auto superType = NQUtilities::nonEmptyStringFromObject(superTypeValue)) {
        // The change captures the info and the text by value, so it does not depend on this call's
        // locals. It checks again when it runs: if two components both saw no super type, the
        // first change sets it and the second finds it set and does nothing.
        context.changeInOrder([info, superType = std::move(*superType)] {
            if (!info->superType()) {
                info->loadSuperType(superType);
            }
        });
    }
}

// ---- Relations ----

// A key attribute's name, as the entry gives it, loading the attribute's
// super type when it has none yet; none for a name that ends with "_NQI"
// and that the attributes lack.
std::optional<std::string> keyAttributeName(NQReadContext& context, const NQValue& entry) {
    // The entry's "Name" must already be known to be a string; both callers check that before they
    // call.
    std::string name(entry["Name"].stringView());
    const auto& attributes = attributesRead(context);
    auto found = attributes.find(NQString::lowercase(name));
    if (found == attributes.end()) {
        // An unknown name without the suffix is kept and raises no error, unlike a level
        // attribute. With neither in the table, "CustomerId" is returned as it is and
        // "CustomerId_NQI" gives none; a "_NQI" name that the table does hold is kept too.
        return name.ends_with(serverOnlySuffix) ? std::nullopt : std::optional(std::move(name));
    }
    // Key entries carry the super type under this member, while level attributes carry it under
    // "SuperType".
    loadSuperTypeIfNone(context, found->second, entry["AtributeSuperType"]);
    return name;
}

std::optional<NQError> foreignKeyNames(NQReadContext& context, const NQValue& keyAttributes,
                                       std::vector<std::string>& names) {
    // Names are appended in entry order and the first bad entry ends the walk, leaving the names
    // gathered so far in the list; the caller drops them with the error. Entries left out add
    // nothing, so a list of unknown "_NQI" names succeeds with no names at all.
    return context.forEach(keyAttributes, [&](const NQValue& keyAttribute) -> std::optional<NQError> {
        if (!keyAttribute.isDictionary()) {
            return context.error(
                keyAttribute,
                "Business Component Relation must have valid foreing key attribute information");
        }
        if (!keyAttribute["Name"].isString()) {
            return context.error(keyAttribute,
                                 "Business Component Relation must have valid foreing key attribute name");
        }
        if (auto keyName = keyAttributeName(context, keyAttribute)) {
            names.push_back(std::move(*keyName));
        }
        return std::nullopt;
    });
}

NQResult<std::vector<std::string>> inferredAttributeNames(NQReadContext& context, const NQValue& reference) {
    std::vector<std::string> names;
    const NQValue& inferred = reference["InferredAttributes"];
    // The member is optional: without it the relation has no inferred names. Once present, it must
    // be well formed.
    if (inferred.isAbsent()) {
        return names;
    }
    const NQValue& attributes = inferred["Attributes"];
    // The order of the tests matters, as the items are visited only once the list is known to be
    // an array. An empty array passes. The whole list is checked before the loop below, so one bad
    // entry means that no super type is taken from this list.
    const bool valid = inferred.isDictionary() && attributes.isArray() &&
                       std::ranges::all_of(attributes.items(), [](const NQValue& entry) {
                           return entry.isDictionary() && entry["Name"].isString();
                       });
    if (!valid) {
        return NQFailure(context.error(
            reference, "Business Component Relation must have a valid inferred attributes information"));
    }
    for (const NQValue& entry : attributes.items()) {
        // The rule for unknown names is the one for foreign keys, so the result can be shorter
        // than the list.
        if (auto name = keyAttributeName(context, entry)) {
            names.push_back(std::move(*name));
        }
    }
    return names;
}

// One reference of "ManyToOne"; none for a reference to the business component itself.
NQResult<std::shared_ptr<NQBusinessComponentRelation>>
businessComponentRelationFrom(NQReadContext& context, const NQValue& reference,
                              std::string_view businessComponentName, const std::string& invalid) {
    if (!reference.isDictionary()) {
        return NQFailure(context.error(reference, invalid));
    }
    const NQValue& relatedBusinessComponent = reference["BusinessComponent"];
    // This comes before the other checks, so a reference back to the component itself is passed
    // over even if its name or key is missing. The comparison is by exact spelling. A related
    // component that is not a string goes on and is refused further down, after the key
    // attributes.
    if (relatedBusinessComponent.isString() &&
        relatedBusinessComponent.stringView() == businessComponentName) {
        return nullptr;
    }
    const NQValue& name = reference["Name"];
    if (!name.isString()) {
        return NQFailure(context.error(reference, "Business Component Relation must have a valid 'Name'"));
    }
    const NQValue& foreignKey = reference["ForeignKey"];
    if (!foreignKey.isDictionary()) {
        return NQFailure(
            context.error(reference, "Business Component Relation must have a valid 'ForeignKey'"));
    }
    const NQValue& keyAttributes = foreignKey["KeyAttributes"];
    // An empty key list is refused here, but a list whose entries are all left out later is not:
    // the test is on the entries, not on the names they give.
    if (!keyAttributes.isArray() || keyAttributes.empty()) {
        return NQFailure(
            context.error(reference, "Business Component Relation must have a valid 'KeyAttributes'"));
    }
    std::vector<std::string> keyNames;
    {
        // The two path entries last for this block only. Errors about the key attributes are
        // placed below "KeyAttributes", while the checks after the block report at the reference
        // again.
        auto inForeignKey = context.at("ForeignKey");
        auto inKeyAttributes = context.at("KeyAttributes");
        NQ_TRY_VOID(foreignKeyNames(context, keyAttributes, keyNames));
    }
    if (!relatedBusinessComponent.isString()) {
        return NQFailure(context.error(reference, invalid));
    }
    const NQValue& levelName = reference["LevelName"];
    if (!levelName.isString()) {
        return NQFailure(
            context.error(reference, "Business Component Relation must have a valid 'LevelName'"));
    }
    // Read last, once the other members have passed, so a bad reference fails before its inferred
    // attributes are looked at.
    std::vector<std::string> inferredNames = NQ_TRY(inferredAttributeNames(context, reference));
    return std::make_shared<NQBusinessComponentRelation>(
        std::string(name.stringView()), std::string(relatedBusinessComponent.stringView()),
        std::string(levelName.stringView()), std::move(keyNames), std::move(inferredNames));
}

// The many-to-one relations of "Relations" in their order (references to
// the business component itself are left out); empty when there are none.
NQResult<Relations> businessComponentRelationsFrom(NQReadContext& context, const NQValue& relations,
                                                   std::string_view businessComponentName) {
    // Built once and handed to every reference, so that a malformed container and a malformed
    // reference give the same message.
    const std::string invalid =
        "Business Component Relation metadata is invalid for '" + std::string(businessComponentName) + "'";
    // Absence is no error for "Relations", nor for "ManyToOne" below. A member that is there with
    // the wrong type is one.
    if (relations.isAbsent()) {
        return Relations();
    }
    auto inRelations = context.at("Relations");
    if (!relations.isDictionary()) {
        return NQFailure(context.error(relations, invalid));
    }
    const NQValue& manyToOne = relations["ManyToOne"];
    if (manyToOne.isAbsent()) {
        return Relations();
    }
    auto inManyToOne = context.at("ManyToOne");
    // Looked up before the type of its container is tested; the condition below refuses the
    // container first, so the value is not used unless both are right.
    const NQValue& references = manyToOne["references"];
    if (!manyToOne.isDictionary() || !references.isArray()) {
        return NQFailure(context.error(manyToOne, invalid));
    }
    Relations result;
    auto inReferences = context.at("references");
    NQ_TRY_VOID(context.forEach(references, [&](const NQValue& reference) -> std::optional<NQError> {
        // A null relation is a reference to the component itself and is skipped. A failure leaves
        // the lambda through NQ_TRY, which ends the walk and drops the relations gathered so far.
        if (auto relation =
                NQ_TRY(businessComponentRelationFrom(context, reference, businessComponentName, invalid))) {
            result.push_back(std::move(relation));
        }
        return std::nullopt;
    }));
    // The foreign key order decides, and being stable the sort keeps document order between
    // relations of which neither precedes the other.
    std::ranges::stable_sort(result, [](const auto& a, const auto& b) {
        return NQBusinessComponentRelation::foreignKeyOrderPrecedes(*a, *b);
    });
    return result;
}

// ---- Levels and their attributes ----

// One level attribute; none, without error, for an attribute left out (one
// the attributes do not hold whose name ends with "_NQI").
NQResult<std::shared_ptr<NQBusinessComponentAttribute>>
businessComponentAttributeFrom(NQReadContext& context, const NQValue& attribute) {
    if (!attribute.isDictionary()) {
        return NQFailure(
            context.error(attribute, "Expected Business Component's metadata to be a JSON object."));
    }
    // "InternalName" wins whenever the member exists, whatever its type. If it is there but is no
    // string, "Name" is not tried and the attribute ends in the error at the bottom.
    const NQValue& name = attribute.contains("InternalName") ? attribute["InternalName"] : attribute["Name"];
    if (name.isString()) {
        const auto& attributes = attributesRead(context);
        if (auto found = attributes.find(NQString::lowercase(name.stringView())); found != attributes.end()) {
            const std::shared_ptr<NQAttributeInfo>& info = found->second;
            NQValueDictionaryBuilder flags;
            // Maps metadata members to property names. A flag is stored only when it reads as
            // true, so false and missing look the same afterwards: with "IsKey" true and
            // "ReadOnly" false, the built dictionary holds isKey alone.
            for (const auto& [key, flag] :
                 {std::pair<std::string_view, std::string_view>{
                      "IsKey", NQBusinessComponentAttribute::PropertyName::isKey},
                  {"AllowDBNulls", NQBusinessComponentAttribute::PropertyName::allowsNulls},
                  {"ReadOnly", NQBusinessComponentAttribute::PropertyName::isReadOnly}}) {
                if (isTrue(attribute[key])) {
                    flags.set(flag, NQValue::boolean(true));
                }
            }
            loadSuperTypeIfNone(context, info, attribute["SuperType"]);
            return std::make_shared<NQBusinessComponentAttribute>(info, flags.build());
        }
        // Reached when the table lacks the name. Null tells the caller to skip the attribute; any
        // other unknown name falls through to the error, which is stricter than the rule for
        // relation keys.
        if (name.stringView().ends_with(serverOnlySuffix)) {
            return nullptr;
        }
    }
    // Serves both a name that is no string and a name that is not in the table.
    return NQFailure(
        context.error(attribute, "The attribute " + nameForMessage(name) + " definition was not found"));
}

// One level; it takes out of bcRelations the relations of its level name.
// The parent level's name is set, or none for a root level.
NQResult<std::shared_ptr<NQBusinessComponentLevel>>
businessComponentLevelFrom(NQReadContext& context, const NQValue& level, Relations& bcRelations,
                           std::optional<std::string>& parentLevelName) {
    if (!level.isDictionary()) {
        return NQFailure(
            context.error(level, "Expected Business Component Level's metadata to be a JSON object."));
    }
    // The members need only be strings; an empty one passes this check. The first that fails is
    // the one named in the message.
    for (std::string_view key : {"Name", "Description", "LevelName"}) {
        if (!level[key].isString()) {
            return NQFailure(
                context.error(level, "Expected Business Component Level's metadata to have a valid " +
                                         std::string(key) + "."));
        }
    }
    const NQValue& parent = level["ParentLevel"];
    // Absent and string are the two accepted forms. An empty string is accepted as well and means
    // a root level further down.
    if (!parent.isAbsent() && !parent.isString()) {
        return NQFailure(context.error(
            level, "Expected Business Component Level's metadata to have a valid ParentLevel."));
    }
    const NQValue attributeList = NQUtilities::arrayFromObject(level["Attributes"]);
    // No minimum number of attributes is asked for here; the value just has to be an array.
    if (!attributeList.isArray()) {
        return NQFailure(context.error(
            level, "Expected Business Component Level's metadata to have a list of Attributes."));
    }
    NQBusinessComponentLevel::Attributes attributes;
    // Stays NQNotFound when no kept attribute is marked as the description.
    std::size_t descriptionAttributeIndex = NQNotFound;
    {
        auto inAttributes = context.at("Attributes");
        NQ_TRY_VOID(
            context.forEach(attributeList, [&](const NQValue& attributeMetadata) -> std::optional<NQError> {
                std::shared_ptr<NQBusinessComponentAttribute> attribute =
                    NQ_TRY(businessComponentAttributeFrom(context, attributeMetadata));
                if (!attribute) {
                    return std::nullopt;
                }
                // The first marked attribute wins. The index counts kept attributes, not document
                // entries: with A, an omitted B_NQI and a marked C, C gets index 1, not 2. An
                // attribute left out has already returned above, so its mark is not seen.
                if (descriptionAttributeIndex == NQNotFound && isTrue(attributeMetadata["DescriptionAtt"])) {
                    descriptionAttributeIndex = attributes.size();
                }
                attributes.push_back(std::move(attribute));
                return std::nullopt;
            }));
    }

    // The relations of this level name are the level's; no later level gets them.
    const std::string levelName(level["LevelName"].stringView());
    Relations levelRelations;
    // The predicate selects and collects in one pass: a matching relation is copied to the level
    // and then erased from the shared list, while the others stay in their order for later levels.
    // The match is on "LevelName", not on the "Name" that parents are looked up by.
    std::erase_if(bcRelations, [&](const std::shared_ptr<NQBusinessComponentRelation>& relation) {
        if (relation->relatedBCLevelName() != levelName) {
            return false;
        }
        levelRelations.push_back(relation);
        return true;
    });

    // An empty "ParentLevel" counts as none: "" makes a root level, "Header" a child of the level
    // with that name.
    parentLevelName = parent.isString() && !parent.stringView().empty()
                          ? std::optional<std::string>(parent.stringView())
                          : std::nullopt;
    std::string name(level["Name"].stringView());
    std::string description(level["Description"].stringView());
    if (parentLevelName) {
        // The level is made without a link to its parent, which may come later in the document and
        // not exist yet. The parent's name goes back through the out parameter, and
        // attachChildLevels links the two afterwards.
        return NQBusinessComponentLevel::create<NQBusinessComponentChildLevel>(
            std::move(name), levelName, std::move(description), std::move(attributes), {},
            std::move(levelRelations), descriptionAttributeIndex);
    }
    return NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>(
        std::move(name), levelName, std::move(description), std::move(attributes), {},
        std::move(levelRelations), descriptionAttributeIndex);
}

// The levels by "Name", the parent names of the child levels, and those in document order.
struct LevelTree {
    // Keyed by the exact "Name", with no lower-casing, so a "ParentLevel" must match its parent's
    // spelling.
    std::unordered_map<std::string, std::shared_ptr<NQBusinessComponentLevel>> levelsByName;
    // Holds child levels only, so a level with no entry is a root. It lets the chain above a level
    // be followed before anything is linked.
    std::unordered_map<std::string, std::string> parentNames;
    // Kept beside the maps because an unordered map would lose document order, which decides the
    // order in which children are attached.
    std::vector<std::pair<std::shared_ptr<NQBusinessComponentChildLevel>, std::string>> children;
    // Null until a level without parent is read; a second such level is an error.
    std::shared_ptr<NQBusinessComponentRootLevel> rootLevel;
};

std::optional<NQError> readLevels(NQReadContext& context, const NQValue& levels, Relations& relations,
                                  LevelTree& tree) {
    // Builds the levels without linking them, and stops at the first error. The relations list is
    // shared by the whole walk, so what one level takes is gone for the next; relations that match
    // no level are left in it without an error.
    return context.forEach(levels, [&](const NQValue& levelMetadata) -> std::optional<NQError> {
        std::optional<std::string> parentName;
        std::shared_ptr<NQBusinessComponentLevel> level =
            NQ_TRY(businessComponentLevelFrom(context, levelMetadata, relations, parentName));
        const std::string levelName = *level->name();
        // Names must be unique, since parents are found by name and a second level would make
        // "ParentLevel" ambiguous. The check comes before the level is entered in the tree.
        if (tree.levelsByName.contains(levelName)) {
            return context.error(levelMetadata,
                                 "Could not find Business Component Level with name '" + levelName + "'");
        }
        tree.levelsByName.emplace(levelName, level);
        if (parentName) {
            tree.parentNames.emplace(levelName, *parentName);
            // The cast holds because a parent name is set exactly when businessComponentLevelFrom
            // makes a child level.
            tree.children.emplace_back(std::dynamic_pointer_cast<NQBusinessComponentChildLevel>(level),
                                       *parentName);
        } else if (tree.rootLevel) {
            return context.error(levelMetadata, "More that one root level detected.");
        } else {
            // The cast holds here too: without a parent name, the level was made as a root level.
            tree.rootLevel = std::dynamic_pointer_cast<NQBusinessComponentRootLevel>(level);
        }
        return std::nullopt;
    });
}

// Child levels are attached in document order. Before one is attached, the
// chain of parent names above it is walked (by level, each once): a chain
// that comes back to a level is a loop, refused before it is linked.
std::optional<NQError> attachChildLevels(NQReadContext& context, const NQValue& levels,
                                         const LevelTree& tree) {
    for (const auto& [child, parentName] : tree.children) {
        // Runs after every level has been read, so a child may stand before its parent in the
        // document.
        auto parent = tree.levelsByName.find(parentName);
        if (parent == tree.levelsByName.end()) {
            return context.error(levels, "Parent level not found for Business Component Level.");
        }
        // Starting with the child itself catches a level that names itself as parent at the first
        // step. For A under B and B under A, the chain holds A, takes B, then meets A again and
        // fails.
        std::unordered_set<const NQBusinessComponentLevel*> chain{child.get()};
        for (auto ancestor = parent->second; ancestor;) {
            if (!chain.insert(ancestor.get()).second) {
                return context.error(levels, "Level name could not be read for Business Component Level.");
            }
            // The chain counts the child as well as its ancestors: 64 levels from the root down to
            // the child pass, a 65th is refused.
            if (chain.size() > maximumLevelDepth) {
                return context.error(levels, "Business Component levels are nested too deeply.");
            }
            // The walk goes by names, not links, so it sees ancestors that are not attached yet.
            // It ends at a root, which has no entry, or at a parent name that no level has; the
            // latter is reported when that ancestor is itself the child being attached.
            auto next = tree.parentNames.find(*ancestor->name());
            auto nextLevel = next == tree.parentNames.end() ? tree.levelsByName.end()
                                                            : tree.levelsByName.find(next->second);
            ancestor = nextLevel == tree.levelsByName.end() ? nullptr : nextLevel->second;
        }
        parent->second->addChildLevel(child);
    }
    return std::nullopt;
}

// ---- One document ----

NQResult<std::shared_ptr<NQBusinessComponentModel>> readBusinessComponent(NQReadContext& context,
                                                                          std::string_view name) {
    // Held by value for the whole function, since the members below are taken from it by
    // reference.
    const NQValue document =
        NQ_TRY(context.document(NQString::lowercase(name), std::string(businessComponentSuffix), true, true));
    if (!document.isDictionary()) {
        return NQFailure(context.error(document, "Expected metadata for " + std::string(name) +
                                                     " Business Component to be a JSON object"));
    }
    const NQValue& object = document["NqObject"];
    if (!object.isDictionary()) {
        return NQFailure(context.error(document, "Business Component metadata must have a valid 'NqObject'"));
    }
    auto inObject = context.at("NqObject");
    // Nothing is checked here: a missing or odd value raises no error in this function and takes
    // whatever the conversion gives.
    const NQConnectivitySupportType connectivitySupport =
        NQUtilities::connectivitySupportFromValue(object["idConnectivitySupport"]);
    // Relations come before the levels although they are a separate member, because each level
    // takes its own out of this list as it is read.
    Relations relations = NQ_TRY(businessComponentRelationsFrom(context, object["Relations"], name));

    const NQValue& structure = object["Structure"];
    // This entry and those for "NqObject" and "Levels" last until the function returns, so an
    // error deep in a level carries the full path.
    auto inStructure = context.at("Structure");
    // An absent "Structure" passes and ends below in the error for a missing root level; one of
    // another type is refused here.
    if (!structure.isAbsent() && !structure.isDictionary()) {
        return NQFailure(
            context.error(structure, "Business Component metadata must have a valid 'Structure'"));
    }
    const NQValue& levels = structure["Levels"];
    auto inLevels = context.at("Levels");
    if (!levels.isAbsent() && !levels.isArray()) {
        return NQFailure(context.error(levels, "Business Component metadata must have a valid 'Levels'"));
    }
    if (levels.empty()) {
        return NQFailure(context.error(object, "Root level not found for Business Component Level."));
    }
    LevelTree tree;
    NQ_TRY_VOID(readLevels(context, levels, relations, tree));
    // Levels can be present and still lack a root, when each of them names a parent.
    if (!tree.rootLevel) {
        return NQFailure(context.error(levels, "Root level not found for Business Component Level."));
    }
    NQ_TRY_VOID(attachChildLevels(context, levels, tree));
    // The model is given the root alone and the other levels are reached through their parents, so
    // the children have to be attached before this point.
    return NQBusinessComponentModel::create(std::string(name), connectivitySupport,
                                            std::move(tree.rootLevel));
}

NQResult<std::shared_ptr<NQBusinessComponentModel>> readBusinessComponentDocument(NQReadContext& context,
                                                                                  std::string_view name) {
    // The lower-cased name identifies the document, while the model keeps the name as it was
    // listed.
    return context.readingDocument(NQString::lowercase(name), std::string(businessComponentSuffix),
                                   [&] { return readBusinessComponent(context, name); });
}

// ---- All business components ----

// Each reads the attributes only, so that a load from a local base reads
// them at once on several threads; a later one of a name replaces an earlier one.
std::optional<NQError> readBusinessComponents(NQReadContext& context, const std::vector<std::string>& names) {
    // Sized up front so that each read writes to its own slot and the vector does not grow while
    // several threads use it.
    std::vector<std::shared_ptr<NQBusinessComponentModel>> businessComponents(names.size());
    NQKBTable<NQBusinessComponentModel> table;
    const NQObjectsReading::Objects objects{
        .count = names.size(),
        .read = [&](NQReadContext& beside, std::size_t index) -> std::optional<NQError> {
            // The read uses the context it is handed, not the outer one, because reads can run
            // side by side. A failure returns before the slot is filled.
            businessComponents[index] = NQ_TRY(readBusinessComponentDocument(beside, names[index]));
            return std::nullopt;
        },
        .taken =
            [&](std::size_t index) {
                // Moves the finished model from its slot into the table, skipping an empty slot.
                // "Order" and "order" share the key "order", so the one taken later stays.
                if (businessComponents[index]) {
                    table.insert_or_assign(NQString::lowercase(names[index]),
                                           std::move(businessComponents[index]));
                }
            }};
    // Without reading at once, the same callbacks go through a reading made for one, so both ways
    // fill the table by the same code.
    NQ_TRY_VOID(NQMetadataReaders::readsAtOnce(context) ? context.readingThreads().read(context, objects)
                                                        : NQObjectsReading(1).read(context, objects));
    // Replaced as a whole and only after every read has succeeded: a failure above leaves the
    // table of the context as it was.
    context.tables().mutableTable<NQBusinessComponentModel>(NQObjectTypeIdentifierBusinessComponent) =
        std::move(table);
    return std::nullopt;
}

} // namespace

NQ_REGISTRATION(BusinessComponentReader) {
    NQKBObjectsTables::registerKind<NQBusinessComponentModel>(
        std::string(NQObjectTypeIdentifierBusinessComponent), "businessComponentsByName.nq");
    NQMetadataReaders::Step step{NQReadingPlace::BusinessComponents, [](NQReadContext& context) {
                                     // The pointer is null when no names are listed for the type.
                                     // That reads as an empty list, so the table is replaced by an
                                     // empty one and no error is raised.
                                     const std::vector<std::string>* names = context.listedNamesOfType("BC");
                                     return readBusinessComponents(
                                         context, names ? *names : std::vector<std::string>());
                                 }};
    // Read at once, each reads its document itself.
    step.documents = [](const NQReadContext& context) {
        std::vector<NQDocumentRequest> documents;
        // Name and suffix are formed as in readBusinessComponent, so the requests match the
        // documents it asks for later. The two must change together.
        if (const std::vector<std::string>* names = context.listedNamesOfType("BC");
            names && !NQMetadataReaders::readsAtOnce(context)) {
            for (const std::string& name : *names) {
                documents.push_back({NQString::lowercase(name), std::string(businessComponentSuffix), true});
            }
        }
        return documents;
    };
    NQMetadataReaders::steps().add("bc", std::move(step));
}

// ---- Errors for readers that meet a business component the model lacks ----

NQError NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFrom(
    std::string_view businessComponentName, std::string_view referencedFrom) {
    NQValueDictionaryBuilder userInfo;
    userInfo.set(NQLocalizedDescriptionKey,
                 NQValue::string("The business component " + std::string(businessComponentName) +
                                 " definition was not found, referenced from " +
                                 std::string(referencedFrom)));
    // No metadata element is at hand, so an empty value is passed and the description alone says
    // what is missing and who refers to it.
    return debugErrorInMetadata(NQValue(), NQModelErrorDomain, userInfo.build());
}

NQError NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFromWorkWith(
    std::string_view businessComponentName, std::string_view workWithName) {
    // For "Customer" and "Orders" the text ends with "referenced from work with Orders".
    return missingBusinessComponentErrorReferencedFrom(businessComponentName,
                                                       "work with " + std::string(workWithName));
}

NQError NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFromDashboard(
    std::string_view businessComponentName, std::string_view dashboardName) {
    return missingBusinessComponentErrorReferencedFrom(businessComponentName,
                                                       "dashboard " + std::string(dashboardName));
}

// ---- The thin entry points ----

std::optional<NQError> NQApplicationModelLoadOperation::loadBusinessComponentsForNames(
    const std::optional<std::vector<std::string>>& names, const NQMetadataBase& base) {
    // No list is treated as an empty one: the call succeeds and leaves an empty table of business
    // components.
    NQReadContext& context = readContext(base);
    return context.finished(readBusinessComponents(context, names.value_or(std::vector<std::string>())));
}

NQResult<std::shared_ptr<NQBusinessComponentModel>>
NQApplicationModelLoadOperation::loadBusinessComponentLevelFrom(const NQMetadataBase& base,
                                                                std::string_view name) {
    // Reads one component and returns it without entering it in the table. The attributes must
    // have been loaded first, or the first level attribute without the "_NQI" suffix fails as not
    // found.
    NQReadContext& context = readContext(base);
    return context.finished(readBusinessComponent(context, name));
}
