/*
 * Answers questions about a field's type and finds the domain or attribute it is based on. Both
 * searches share nearestInChain, which follows the based-on links from the field itself and
 * differs only in the class it looks for. The time-zone question also depends on the current
 * application's settings, so its answer can change with them. A null field gives false or null
 * throughout.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Based-on chains of typed objects never loop, but other field views may;
// the walk also ends at a field met before, or after this many steps.
constexpr std::size_t maximumChainSteps = 64;

template <typename T> std::shared_ptr<T> nearestInChain(std::shared_ptr<NQEntityDataFieldInfo> field) {
    // Raw pointers are enough because they are only compared, never dereferenced. The step limit
    // covers a loop whose objects are made anew at each step, where no address need repeat.
    std::vector<const NQEntityDataFieldInfo*> visited;
    while (field && visited.size() < maximumChainSteps &&
           std::ranges::find(visited, field.get()) == visited.end()) {
        // Tested before the based-on type, so a field that already is a T is returned even when it
        // is based on nothing.
        if (auto found = std::dynamic_pointer_cast<T>(field)) {
            return found;
        }
        const NQBasedOnType type = field->entityDataFieldInfoBasedOnType();
        if (type != NQBasedOnType::Attribute && type != NQBasedOnType::Domain) {
            return nullptr;
        }
        visited.push_back(field.get());
        field = field->entityDataFieldInfoBasedOnInfo();
    }
    return nullptr;
}

} // namespace

bool NQEntityHelper::fieldInfoIsSDTData(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    // The collection flag suffices by itself, so a collection of simple items counts as structured
    // data too.
    return fieldInfo && (fieldInfo->entityDataFieldInfoDataType() == NQDataType::StructuredDataType ||
                         fieldInfo->entityDataFieldInfoIsCollection());
}

bool NQEntityHelper::isImageFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    return fieldInfo && fieldInfo->entityDataFieldInfoDataType() == NQDataType::Image;
}

bool NQEntityHelper::shouldConvertTimeZonesForFieldInfo(
    const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    if (!fieldInfo || fieldInfo->entityDataFieldInfoDataType() != NQDataType::DateTime ||
        fieldInfo->entityDataFieldInfoLength() == 0) {
        return false;
    }
    auto applicationModel = NQApplicationModel::currentModel();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive until
    // the function returns.
    const auto& settings = applicationModel ? applicationModel->settings() : nullptr;
    return settings && settings->convertTimesFromUTC();
}

std::shared_ptr<NQDomainInfo>
NQEntityHelper::domainInfoFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    return nearestInChain<NQDomainInfo>(fieldInfo);
}

std::shared_ptr<NQAttributeInfo>
NQEntityHelper::attributeInfoFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    return nearestInChain<NQAttributeInfo>(fieldInfo);
}
