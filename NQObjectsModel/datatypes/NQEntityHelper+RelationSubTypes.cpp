#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

#include <set>
#include <utility>
#include <vector>

namespace {

using AttributesByName = NQBusinessComponentLevel::AttributesByName;

// The first name of the attribute's chain of super types (the name itself
// first) that the related level holds and that the predicate accepts; none
// when the chain ends, or comes back to a name met before, without one.
template <typename Accepts>
std::optional<std::string> relatedName(const std::string& name, const AttributesByName& related,
                                       const NQApplicationModel& model, Accepts accepts) {
    std::set<std::string> visited;
    std::optional<std::string> candidate = name;
    while (candidate && visited.insert(*candidate).second) {
        if (auto found = related.find(*candidate); found != related.end() && accepts(*found->second)) {
            return candidate;
        }
        auto attribute = model.attributeInfoForName(*candidate);
        candidate = attribute ? attribute->superType() : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::map<std::string, std::string>>
NQEntityHelper::subTypesFieldNamesMappingForRelation(const NQBusinessComponentRelation& relation,
                                                     bool reverseMap) {
    auto model = NQApplicationModel::currentModel();
    auto relatedComponent =
        model ? model->businessComponentForName(relation.relatedBusinessComponentName()) : nullptr;
    auto level = relation.businessComponentLevel();
    if (!relatedComponent || !relatedComponent->rootLevel() || !level) {
        return std::nullopt;
    }
    const AttributesByName& related = relatedComponent->rootLevel()->attributesByName();
    const AttributesByName& own = level->attributesByName();

    std::vector<std::pair<std::string, std::string>> pairs;
    auto record = [&](const std::vector<std::string>& names, auto accepts) {
        for (const std::string& name : names) {
            if (!own.contains(name)) {
                continue;
            }
            // A foreign key stops at the first related attribute of its chain
            // that is a key; an inferred attribute at the first one of any kind.
            auto found = relatedName(name, related, *model, accepts);
            if (found && *found != name) {
                pairs.emplace_back(name, std::move(*found));
            }
        }
    };
    record(relation.foreingKeyAttributesNames(),
           [](const NQBusinessComponentAttribute& attribute) { return attribute.isKey(); });
    record(relation.inferredAttributesNames(), [](const NQBusinessComponentAttribute&) { return true; });
    if (pairs.empty()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> mapping;
    for (auto& [subtypeName, relatedName] : pairs) {
        if (reverseMap) {
            mapping.insert_or_assign(std::move(relatedName), std::move(subtypeName));
        } else {
            mapping.insert_or_assign(std::move(subtypeName), std::move(relatedName));
        }
    }
    return mapping;
}
