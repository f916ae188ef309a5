/*
 * Works out the full set of style objects that one style object depends on, by a depth-first walk
 * through infos that refer to each other by lower-cased name. A finished set is stored in its info
 * and reused by later walks, while an absent set means not computed yet or failed. The validation
 * of a new name builds temporary infos from the existing style objects, adds the new one and runs
 * the same walk over them all.
 */
#include "NQObjectsModel/styles/NQStyleObjectMetadataLoadInfo.h"

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

NQStyleObjectMetadataLoadInfo::NQStyleObjectMetadataLoadInfo(
    std::string name, NQObjectType type, NQValue metadata, std::optional<std::vector<std::string>> dependsOn)
    : _name(std::move(name)), _type(type), _metadata(std::move(metadata)), _dependsOn(std::move(dependsOn)) {}

NQError NQStyleObjectMetadataLoadInfo::cyclicDependenciesError() const {
    return NQError::defaultNQErrorWithDeveloperDescription("Style Object '" + _name +
                                                           "' has cyclic dependencies");
}

std::optional<NQError> NQStyleObjectMetadataLoadInfo::calculatedAllDependsOnFrom(const InfosByName& infos) {
    std::set<std::string> inProgress;
    return calculateAllDependsOn(infos, inProgress);
}

// For A importing B and B importing C, the walk from A computes C as {}, then B as {c}, then A as
// {b, c}. The infos met on the way keep their own sets, so a later call for B can be spared.
std::optional<NQError>
NQStyleObjectMetadataLoadInfo::calculateAllDependsOn(const InfosByName& infos,
                                                     std::set<std::string>& inProgress) {
    // The old set goes first, so that a walk coming back here finds it absent and turns to
    // inProgress instead of using a stale set.
    _allDependsOn.reset();
    if (!_dependsOn || _dependsOn->empty()) {
        // An empty set, not an absent one: the object counts as computed and is not walked again.
        _allDependsOn.emplace();
        return std::nullopt;
    }
    const std::string ownName = NQString::lowercase(_name);
    inProgress.insert(ownName);
    // The work sits in a lambda so that its early returns, those of NQ_TRY_VOID included, still
    // pass through the erase of ownName below.
    auto closure = [&]() -> NQResult<std::set<std::string>> {
        std::set<std::string> all;
        for (const std::string& dependency : *_dependsOn) {
            const std::string dependencyName = NQString::lowercase(dependency);
            // An object naming itself is caught here, before the lookup; letter case makes no
            // difference.
            if (dependencyName == ownName) {
                return NQFailure(cyclicDependenciesError());
            }
            const auto found = infos.find(dependencyName);
            if (found == infos.end() || !found->second) {
                return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                    "Style Object '" + _name + "' dependency '" + dependency + "' not loaded"));
            }
            NQStyleObjectMetadataLoadInfo& info = *found->second;
            if (!info._allDependsOn) {
                // The walk came back to an object whose closure is being computed.
                if (inProgress.contains(dependencyName)) {
                    return NQFailure(cyclicDependenciesError());
                }
                NQ_TRY_VOID(info.calculateAllDependsOn(infos, inProgress));
            }
            // Catches a cycle through a set that was computed or assigned before this walk, which
            // inProgress knows nothing about.
            if (info._allDependsOn->contains(ownName)) {
                return NQFailure(cyclicDependenciesError());
            }
            all.insert(info._allDependsOn->begin(), info._allDependsOn->end());
            all.insert(dependencyName);
        }
        return all;
    }();
    inProgress.erase(ownName);
    if (!closure) {
        return closure.error();
    }
    _allDependsOn = std::move(*closure);
    return std::nullopt;
}

namespace {

// The info of an existing style object, or none for a kind that depends on nothing.
std::shared_ptr<NQStyleObjectMetadataLoadInfo>
existingInfo(const std::shared_ptr<NQStyleKBObject>& styleObject) {
    const NQValue emptyDocument = NQValue::dictionary({});
    if (auto theme = std::dynamic_pointer_cast<NQTheme>(styleObject)) {
        std::optional<std::vector<std::string>> dependsOn;
        if (theme->darkThemeName()) {
            dependsOn.emplace(1, *theme->darkThemeName());
        }
        return std::make_shared<NQStyleObjectMetadataLoadInfo>(
            theme->name().value_or(""), NQObjectType::Theme, emptyDocument, std::move(dependsOn));
    }
    if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject)) {
        std::vector<std::string> dependsOn;
        // An import without a source design system is left out, so it can cause no
        // missing-dependency error.
        for (const auto& import : designSystem->imports()) {
            if (import && import->sourceDesignSystem()) {
                dependsOn.push_back(import->sourceDesignSystem()->name().value_or(""));
            }
        }
        return std::make_shared<NQStyleObjectMetadataLoadInfo>(designSystem->name().value_or(""),
                                                               NQObjectType::DesignSystem, emptyDocument,
                                                               std::move(dependsOn));
    }
    return nullptr;
}

} // namespace

std::optional<NQError> NQStyleObjectMetadataLoadInfo::validateStyleObjectName(
    const std::string& name, NQObjectType type, const std::vector<std::string>& importNames,
    const std::vector<std::shared_ptr<NQStyleKBObject>>& styleObjects) {
    // A new object that depends on nothing cannot close a cycle, so the existing objects are not
    // examined either.
    if (importNames.empty()) {
        return std::nullopt;
    }
    InfosByName infos;
    for (const auto& styleObject : styleObjects) {
        if (auto info = styleObject ? existingInfo(styleObject) : nullptr) {
            infos[NQString::lowercase(info->name())] = std::move(info);
        }
    }
    // Stored after the existing objects, so that on an equal lower-cased name the new imports are
    // the ones checked.
    infos[NQString::lowercase(name)] =
        std::make_shared<NQStyleObjectMetadataLoadInfo>(name, type, NQValue::dictionary({}), importNames);
    // Existing objects are walked too, in key order, so the error may name another object than the
    // new one. With "a" depending on "b", adding "b" that imports "b2" fails on "a" or "b",
    // whichever the walk is in, if "b2" is missing; here that is "b".
    for (const auto& [key, info] : infos) {
        if (!info->_allDependsOn) {
            NQ_TRY_VOID(info->calculatedAllDependsOnFrom(infos));
        }
    }
    return std::nullopt;
}
