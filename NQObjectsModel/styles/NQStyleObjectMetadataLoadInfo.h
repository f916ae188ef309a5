#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class NQStyleKBObject;

// One style object while it waits to be built: its name, kind, document and
// the style objects it depends on directly (a theme its dark theme, a design
// system the design systems it imports). The load orders the style objects by
// the closure of these dependencies, which refuses cycles of any length.
class NQStyleObjectMetadataLoadInfo {
public:
    // Keyed by lower-cased name.
    using InfosByName = std::map<std::string, std::shared_ptr<NQStyleObjectMetadataLoadInfo>>;

    NQStyleObjectMetadataLoadInfo(std::string name, NQObjectType type, NQValue metadata,
                                  std::optional<std::vector<std::string>> dependsOn);

    // As written in the metadata.
    const std::string& name() const { return _name; }
    NQObjectType type() const { return _type; }
    // Empty for an object that exists already.
    const NQValue& metadata() const { return _metadata; }
    // The names as written; absent when the object names none.
    const std::optional<std::vector<std::string>>& dependsOn() const { return _dependsOn; }
    // The lower-cased names of every style object this one depends on, directly
    // or through others; absent until computed.
    const std::optional<std::set<std::string>>& allDependsOn() const { return _allDependsOn; }
    void setAllDependsOn(std::optional<std::set<std::string>> allDependsOn) {
        _allDependsOn = std::move(allDependsOn);
    }

    // Computes allDependsOn from the infos of every style object. On a cycle or
    // a dependency missing from the infos it answers the error and leaves
    // allDependsOn (and that of the infos met on the way) absent.
    std::optional<NQError> calculatedAllDependsOnFrom(const InfosByName& infos);
    // "Style Object '<name>' has cyclic dependencies".
    NQError cyclicDependenciesError() const;

    // Whether a new style object of that name and kind may depend on those
    // names beside the existing style objects: none when sound, else the first
    // cycle or missing dependency. The new object replaces an existing one of
    // the same name.
    static std::optional<NQError>
    validateStyleObjectName(const std::string& name, NQObjectType type,
                            const std::vector<std::string>& importNames,
                            const std::vector<std::shared_ptr<NQStyleKBObject>>& styleObjects);

private:
    // inProgress holds the lower-cased names whose closure is being computed,
    // so that a walk coming back to one of them stops with the cycle error.
    std::optional<NQError> calculateAllDependsOn(const InfosByName& infos, std::set<std::string>& inProgress);

    std::string _name;
    NQObjectType _type;
    NQValue _metadata;
    std::optional<std::vector<std::string>> _dependsOn;
    std::optional<std::set<std::string>> _allDependsOn;
};
