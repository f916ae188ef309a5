#include "NQObjectsModel/application/NQApplication.h"

#include "NQFoundation/threading/NQCopyOnWriteList.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationModelLoaderExtension.h"

namespace {

NQCopyOnWriteList<std::shared_ptr<NQApplicationModelLoaderExtension>>& loaderExtensions() {
    static NQCopyOnWriteList<std::shared_ptr<NQApplicationModelLoaderExtension>> extensions;
    return extensions;
}

NQError invalidEntryPointMetadata() {
    return NQError::defaultNQErrorWithDeveloperDescription("Invalid entry point metadata");
}

} // namespace

NQResult<std::shared_ptr<NQApplicationEntryPoint>>
NQApplication::appEntryPointFromMetadata(const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return NQFailure(invalidEntryPointMetadata());
    }
    std::optional<std::string> typeWord = NQUtilities::nonEmptyStringFromObject(metadata["t"]);
    std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(metadata["n"]);
    NQObjectType objectType =
        typeWord ? NQObjectHelper::objectTypeEnumFromString(*typeWord) : NQObjectType::None;
    if (objectType == NQObjectType::None || !name) {
        return NQFailure(invalidEntryPointMetadata());
    }
    NQValue properties = NQ_TRY(applicationEntryPointPropertiesFromMetadata(metadata["properties"]));
    std::optional<NQApplicationEntryPointType> type = NQApplicationEntryPointTypeFromObjectType(objectType);
    if (!type) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Unsupported entry point type: " + NQObjectHelper::objectTypeStringFromEnum(objectType)));
    }
    if (*type == NQApplicationEntryPointType::Menu) {
        return std::make_shared<NQApplicationEntryPoint_Menu>(std::move(*name), std::move(properties));
    }
    return std::make_shared<NQApplicationEntryPoint_WorkWith>(std::move(*name), std::move(properties));
}

NQResult<std::vector<std::shared_ptr<NQApplicationEntryPoint>>>
NQApplication::applicationEntryPointsFromMetadata(const NQValue& metadata) {
    std::vector<std::shared_ptr<NQApplicationEntryPoint>> entryPoints;
    if (!metadata.isDictionary() || !metadata.contains("apps")) {
        return entryPoints;
    }
    NQValue apps = NQUtilities::arrayFromObject(metadata["apps"]);
    entryPoints.reserve(apps.size());
    for (const NQValue& element : apps.items()) {
        entryPoints.push_back(NQ_TRY(appEntryPointFromMetadata(element)));
    }
    return entryPoints;
}

void NQApplication::registerApplicationModelLoaderExtension(
    std::shared_ptr<NQApplicationModelLoaderExtension> extension) {
    if (!extension) {
        return;
    }
    loaderExtensions().append(std::move(extension));
}

std::shared_ptr<const std::vector<std::shared_ptr<NQApplicationModelLoaderExtension>>>
NQApplication::applicationModelLoaderExtensions() {
    return loaderExtensions().snapshot();
}

void NQApplication::resetApplicationModelLoaderExtensionsForTesting() {
    loaderExtensions().clear();
}
