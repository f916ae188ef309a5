// The reader of business components: one ".bc" document per business
// component the application lists, read into its tree of levels with their
// attributes (which must be among the attributes read before) and the
// relations by which levels point at other business components.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/core/NQNotFound.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

using Relations = std::vector<std::shared_ptr<NQBusinessComponentRelation>>;

// No real business component nests its levels this deep; the bound keeps
// every walk over a level tree (and its cache file) small.
constexpr std::size_t maximumLevelDepth = 64;

// Names of attributes that only the server side holds end so; a level or a
// relation that meets one the attributes lack leaves it out.
constexpr std::string_view serverOnlySuffix = "_NQI";

NQError metadataError(const NQValue& metadata, std::string description) {
    return NQModelLoadOperation::debugErrorInMetadata(metadata,
                                                      std::optional<std::string>(std::move(description)));
}

// True when the value is present and reads as true.
bool isTrue(const NQValue& value) {
    return NQUtilities::numberWithBoolIfTrueFromValue(value).has_value();
}

std::string nameForMessage(const NQValue& value) {
    return NQUtilities::stringFromObject(value).value_or("(null)");
}

} // namespace

// ---- Errors for readers that meet a business component the model lacks ----

NQError NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFrom(
    std::string_view businessComponentName, std::string_view referencedFrom) {
    NQValueDictionaryBuilder userInfo;
    userInfo.set(NQLocalizedDescriptionKey,
                 NQValue::string("The business component " + std::string(businessComponentName) +
                                 " definition was not found, referenced from " +
                                 std::string(referencedFrom)));
    return debugErrorInMetadata(NQValue(), NQModelErrorDomain, userInfo.build());
}

NQError NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFromWorkWith(
    std::string_view businessComponentName, std::string_view workWithName) {
    return missingBusinessComponentErrorReferencedFrom(businessComponentName,
                                                       "work with " + std::string(workWithName));
}

NQError NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFromDashboard(
    std::string_view businessComponentName, std::string_view dashboardName) {
    return missingBusinessComponentErrorReferencedFrom(businessComponentName,
                                                       "dashboard " + std::string(dashboardName));
}

// ---- All business components ----

std::optional<NQError> NQApplicationModelLoadOperation::loadBusinessComponentsForNames(
    const std::optional<std::vector<std::string>>& names, const NQMetadataBase& base) {
    Table<NQNamedModelObjectChild> table;
    for (const std::string& name : names.value_or(std::vector<std::string>())) {
        NQResult<std::shared_ptr<NQBusinessComponentModel>> businessComponent = readingDocument(
            NQString::lowercase(name), ".bc", [&] { return loadBusinessComponentLevelFrom(base, name); });
        if (!businessComponent) {
            return businessComponent.error();
        }
        if (isCancelled()) {
            return std::nullopt;
        }
        table.insert_or_assign(NQString::lowercase(name), std::move(*businessComponent));
    }
    setBusinessComponentsByName(std::move(table));
    return std::nullopt;
}

// ---- One document ----

NQResult<std::shared_ptr<NQBusinessComponentModel>>
NQApplicationModelLoadOperation::loadBusinessComponentLevelFrom(const NQMetadataBase& base,
                                                                std::string_view name) {
    NQResult<NQValue> document = getMetadataFrom(base, NQString::lowercase(name), ".bc", true, true);
    if (!document) {
        return NQFailure(document.error());
    }
    if (isCancelled()) {
        return nullptr;
    }
    if (!document->isDictionary()) {
        return NQFailure(metadataError(*document, "Expected metadata for " + std::string(name) +
                                                      " Business Component to be a JSON object"));
    }
    const NQValue& object = (*document)["NqObject"];
    if (!object.isDictionary()) {
        return NQFailure(
            metadataError(*document, "Business Component metadata must have a valid 'NqObject'"));
    }
    const NQConnectivitySupportType connectivitySupport =
        NQUtilities::connectivitySupportFromValue(object["idConnectivitySupport"]);
    NQResult<Relations> relations = businessComponentRelationsFrom(object["Relations"], name);
    if (!relations) {
        return NQFailure(relations.error());
    }
    if (isCancelled()) {
        return nullptr;
    }
    const NQValue& structure = object["Structure"];
    if (!structure.isAbsent() && !structure.isDictionary()) {
        return NQFailure(
            metadataError(structure, "Business Component metadata must have a valid 'Structure'"));
    }
    const NQValue& levels = structure["Levels"];
    if (!levels.isAbsent() && !levels.isArray()) {
        return NQFailure(metadataError(levels, "Business Component metadata must have a valid 'Levels'"));
    }
    if (levels.empty()) {
        if (isCancelled()) {
            return nullptr;
        }
        return NQFailure(metadataError(object, "Root level not found for Business Component Level."));
    }

    // The levels by "Name" and, for child levels in document order, the name of their parent.
    std::unordered_map<std::string, std::shared_ptr<NQBusinessComponentLevel>> levelsByName;
    std::unordered_map<std::string, std::string> parentNames;
    std::vector<std::pair<std::shared_ptr<NQBusinessComponentChildLevel>, std::string>> children;
    std::shared_ptr<NQBusinessComponentRootLevel> rootLevel;
    for (const NQValue& levelMetadata : levels.items()) {
        std::optional<std::string> parentName;
        NQResult<std::shared_ptr<NQBusinessComponentLevel>> level =
            businessComponentLevelFrom(levelMetadata, *relations, parentName);
        if (!level) {
            return NQFailure(level.error());
        }
        if (isCancelled()) {
            return nullptr;
        }
        const std::string levelName = *(*level)->name();
        if (levelsByName.contains(levelName)) {
            return NQFailure(metadataError(
                levelMetadata, "Could not find Business Component Level with name '" + levelName + "'"));
        }
        levelsByName.emplace(levelName, *level);
        if (parentName) {
            parentNames.emplace(levelName, *parentName);
            children.emplace_back(std::dynamic_pointer_cast<NQBusinessComponentChildLevel>(*level),
                                  *parentName);
        } else if (rootLevel) {
            return NQFailure(metadataError(levelMetadata, "More that one root level detected."));
        } else {
            rootLevel = std::dynamic_pointer_cast<NQBusinessComponentRootLevel>(*level);
        }
    }
    if (!rootLevel) {
        return NQFailure(metadataError(levels, "Root level not found for Business Component Level."));
    }

    // Child levels are attached in document order. Before one is attached,
    // the chain of parent names above it is walked (by level, each once): a
    // chain that comes back to a level is a loop, refused before it is linked.
    for (const auto& [child, parentName] : children) {
        auto parent = levelsByName.find(parentName);
        if (parent == levelsByName.end()) {
            return NQFailure(metadataError(levels, "Parent level not found for Business Component Level."));
        }
        std::unordered_set<const NQBusinessComponentLevel*> chain{child.get()};
        for (auto ancestor = parent->second; ancestor;) {
            if (!chain.insert(ancestor.get()).second) {
                return NQFailure(
                    metadataError(levels, "Level name could not be read for Business Component Level."));
            }
            if (chain.size() > maximumLevelDepth) {
                return NQFailure(metadataError(levels, "Business Component levels are nested too deeply."));
            }
            auto next = parentNames.find(*ancestor->name());
            auto nextLevel = next == parentNames.end() ? levelsByName.end() : levelsByName.find(next->second);
            ancestor = nextLevel == levelsByName.end() ? nullptr : nextLevel->second;
        }
        parent->second->addChildLevel(child);
    }
    if (isCancelled()) {
        return nullptr;
    }
    return NQBusinessComponentModel::create(std::string(name), connectivitySupport, std::move(rootLevel));
}

// ---- Relations ----

namespace {

// A key attribute's name, as the entry gives it, loading the attribute's
// super type when it has none yet; none for a name that ends with "_NQI"
// and that the attributes lack.
std::optional<std::string>
keyAttributeName(const NQValue& entry,
                 const NQApplicationModelLoadOperation::Table<NQDescriptionModelObjectChild>& attributes) {
    std::string name(entry["Name"].stringView());
    auto found = attributes.find(NQString::lowercase(name));
    auto attribute =
        found == attributes.end() ? nullptr : std::dynamic_pointer_cast<NQAttributeInfo>(found->second);
    if (!attribute) {
        return name.ends_with(serverOnlySuffix) ? std::nullopt : std::optional(std::move(name));
    }
    if (!attribute->superType()) {
        if (auto superType = NQUtilities::nonEmptyStringFromObject(entry["AtributeSuperType"])) {
            attribute->loadSuperType(*superType);
        }
    }
    return name;
}

} // namespace

NQResult<Relations>
NQApplicationModelLoadOperation::businessComponentRelationsFrom(const NQValue& relations,
                                                                std::string_view businessComponentName) {
    const std::string invalid =
        "Business Component Relation metadata is invalid for '" + std::string(businessComponentName) + "'";
    if (relations.isAbsent()) {
        return Relations();
    }
    if (!relations.isDictionary()) {
        return NQFailure(metadataError(relations, invalid));
    }
    const NQValue& manyToOne = relations["ManyToOne"];
    if (manyToOne.isAbsent()) {
        return Relations();
    }
    const NQValue& references = manyToOne["references"];
    if (!manyToOne.isDictionary() || !references.isArray()) {
        return NQFailure(metadataError(manyToOne, invalid));
    }
    Relations result;
    for (const NQValue& reference : references.items()) {
        if (!reference.isDictionary()) {
            return NQFailure(metadataError(reference, invalid));
        }
        const NQValue& relatedBusinessComponent = reference["BusinessComponent"];
        if (relatedBusinessComponent.isString() &&
            relatedBusinessComponent.stringView() == businessComponentName) {
            continue;
        }
        const NQValue& name = reference["Name"];
        if (!name.isString()) {
            return NQFailure(
                metadataError(reference, "Business Component Relation must have a valid 'Name'"));
        }
        const NQValue& foreignKey = reference["ForeignKey"];
        if (!foreignKey.isDictionary()) {
            return NQFailure(
                metadataError(reference, "Business Component Relation must have a valid 'ForeignKey'"));
        }
        const NQValue& keyAttributes = foreignKey["KeyAttributes"];
        if (!keyAttributes.isArray() || keyAttributes.empty()) {
            return NQFailure(
                metadataError(reference, "Business Component Relation must have a valid 'KeyAttributes'"));
        }
        std::vector<std::string> foreignKeyNames;
        for (const NQValue& keyAttribute : keyAttributes.items()) {
            if (!keyAttribute.isDictionary()) {
                return NQFailure(metadataError(
                    keyAttribute,
                    "Business Component Relation must have valid foreing key attribute information"));
            }
            if (!keyAttribute["Name"].isString()) {
                return NQFailure(metadataError(
                    keyAttribute, "Business Component Relation must have valid foreing key attribute name"));
            }
            if (auto keyName = keyAttributeName(keyAttribute, attributeInfoByName())) {
                foreignKeyNames.push_back(std::move(*keyName));
            }
        }
        if (!relatedBusinessComponent.isString()) {
            return NQFailure(metadataError(reference, invalid));
        }
        const NQValue& levelName = reference["LevelName"];
        if (!levelName.isString()) {
            return NQFailure(
                metadataError(reference, "Business Component Relation must have a valid 'LevelName'"));
        }
        std::vector<std::string> inferredNames;
        if (const NQValue& inferred = reference["InferredAttributes"]; !inferred.isAbsent()) {
            const NQValue& inferredAttributes = inferred["Attributes"];
            const bool valid = inferred.isDictionary() && inferredAttributes.isArray() &&
                               std::ranges::all_of(inferredAttributes.items(), [](const NQValue& entry) {
                                   return entry.isDictionary() && entry["Name"].isString();
                               });
            if (!valid) {
                return NQFailure(metadataError(
                    reference,
                    "Business Component Relation must have a valid inferred attributes information"));
            }
            for (const NQValue& entry : inferredAttributes.items()) {
                if (auto inferredName = keyAttributeName(entry, attributeInfoByName())) {
                    inferredNames.push_back(std::move(*inferredName));
                }
            }
        }
        result.push_back(std::make_shared<NQBusinessComponentRelation>(
            std::string(name.stringView()), std::string(relatedBusinessComponent.stringView()),
            std::string(levelName.stringView()), std::move(foreignKeyNames), std::move(inferredNames)));
    }
    if (!isCancelled()) {
        std::ranges::stable_sort(result, [](const auto& a, const auto& b) {
            return NQBusinessComponentRelation::foreignKeyOrderPrecedes(*a, *b);
        });
    }
    return result;
}

// ---- Levels and their attributes ----

NQResult<std::shared_ptr<NQBusinessComponentLevel>>
NQApplicationModelLoadOperation::businessComponentLevelFrom(const NQValue& level, Relations& bcRelations,
                                                            std::optional<std::string>& parentLevelName) {
    if (!level.isDictionary()) {
        return NQFailure(
            metadataError(level, "Expected Business Component Level's metadata to be a JSON object."));
    }
    for (std::string_view key : {"Name", "Description", "LevelName"}) {
        if (!level[key].isString()) {
            return NQFailure(
                metadataError(level, "Expected Business Component Level's metadata to have a valid " +
                                         std::string(key) + "."));
        }
    }
    const NQValue& parent = level["ParentLevel"];
    if (!parent.isAbsent() && !parent.isString()) {
        return NQFailure(metadataError(
            level, "Expected Business Component Level's metadata to have a valid ParentLevel."));
    }
    const NQValue attributeList = NQUtilities::arrayFromObject(level["Attributes"]);
    if (!attributeList.isArray()) {
        return NQFailure(metadataError(
            level, "Expected Business Component Level's metadata to have a list of Attributes."));
    }
    NQBusinessComponentLevel::Attributes attributes;
    std::size_t descriptionAttributeIndex = NQNotFound;
    for (const NQValue& attributeMetadata : attributeList.items()) {
        NQResult<std::shared_ptr<NQBusinessComponentAttribute>> attribute =
            businessComponentAttributeFrom(attributeMetadata);
        if (!attribute) {
            return NQFailure(attribute.error());
        }
        if (isCancelled()) {
            return nullptr;
        }
        if (!*attribute) {
            continue;
        }
        if (descriptionAttributeIndex == NQNotFound && isTrue(attributeMetadata["DescriptionAtt"])) {
            descriptionAttributeIndex = attributes.size();
        }
        attributes.push_back(std::move(*attribute));
    }

    // The relations of this level name are the level's; no later level gets them.
    const std::string levelName(level["LevelName"].stringView());
    Relations levelRelations;
    std::erase_if(bcRelations, [&](const std::shared_ptr<NQBusinessComponentRelation>& relation) {
        if (relation->relatedBCLevelName() != levelName) {
            return false;
        }
        levelRelations.push_back(relation);
        return true;
    });

    parentLevelName = parent.isString() && !parent.stringView().empty()
                          ? std::optional<std::string>(parent.stringView())
                          : std::nullopt;
    std::string name(level["Name"].stringView());
    std::string description(level["Description"].stringView());
    if (parentLevelName) {
        return NQBusinessComponentLevel::create<NQBusinessComponentChildLevel>(
            std::move(name), levelName, std::move(description), std::move(attributes), {},
            std::move(levelRelations), descriptionAttributeIndex);
    }
    return NQBusinessComponentLevel::create<NQBusinessComponentRootLevel>(
        std::move(name), levelName, std::move(description), std::move(attributes), {},
        std::move(levelRelations), descriptionAttributeIndex);
}

NQResult<std::shared_ptr<NQBusinessComponentAttribute>>
NQApplicationModelLoadOperation::businessComponentAttributeFrom(const NQValue& attribute) {
    if (!attribute.isDictionary()) {
        return NQFailure(
            metadataError(attribute, "Expected Business Component's metadata to be a JSON object."));
    }
    const NQValue& name = attribute.contains("InternalName") ? attribute["InternalName"] : attribute["Name"];
    if (name.isString()) {
        const auto& attributes = attributeInfoByName();
        auto found = attributes.find(NQString::lowercase(name.stringView()));
        if (auto info = found == attributes.end()
                            ? nullptr
                            : std::dynamic_pointer_cast<NQAttributeInfo>(found->second)) {
            NQValueDictionaryBuilder flags;
            for (const auto& [key, flag] :
                 {std::pair<std::string_view, std::string_view>{
                      "IsKey", NQBusinessComponentAttribute::PropertyName::isKey},
                  {"AllowDBNulls", NQBusinessComponentAttribute::PropertyName::allowsNulls},
                  {"ReadOnly", NQBusinessComponentAttribute::PropertyName::isReadOnly}}) {
                if (isTrue(attribute[key])) {
                    flags.set(flag, NQValue::boolean(true));
                }
            }
            if (!info->superType()) {
                if (auto superType = NQUtilities::nonEmptyStringFromObject(attribute["SuperType"])) {
                    info->loadSuperType(*superType);
                }
            }
            return std::make_shared<NQBusinessComponentAttribute>(std::move(info), flags.build());
        }
        if (name.stringView().ends_with(serverOnlySuffix)) {
            return nullptr;
        }
    }
    return NQFailure(
        metadataError(attribute, "The attribute " + nameForMessage(name) + " definition was not found"));
}
