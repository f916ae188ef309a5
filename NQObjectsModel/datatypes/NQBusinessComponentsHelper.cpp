/*
 * Finds business components, their root levels and their named levels in whatever model is current
 * at the time of the call. The root and level lookups both go through the component lookup, so a
 * missing name, a missing model and an unknown component all end as null.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentsHelper.h"

#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

std::shared_ptr<NQBusinessComponentModel>
NQBusinessComponentsHelper::businessComponentModelForBusinessComponentWithName(
    std::optional<std::string_view> name) {
    if (!name) {
        return nullptr;
    }
    auto model = NQKBObjectsModel::currentModel();
    return model ? model->businessComponentForName(name) : nullptr;
}

std::shared_ptr<NQBusinessComponentLevel>
NQBusinessComponentsHelper::businessComponentLevelRootForBusinessComponentWithName(
    std::optional<std::string_view> name) {
    auto businessComponent = businessComponentModelForBusinessComponentWithName(name);
    return businessComponent ? businessComponent->rootLevel() : nullptr;
}

std::shared_ptr<NQBusinessComponentLevel> NQBusinessComponentsHelper::businessComponentLevelWithName(
    std::string_view levelName, std::optional<std::string_view> businessComponentName) {
    auto businessComponent = businessComponentModelForBusinessComponentWithName(businessComponentName);
    if (!businessComponent) {
        return nullptr;
    }
    // The name is tried before the level name. If one level has the text as its name and another
    // has it as its level name, the first of these is returned.
    if (auto level = businessComponent->levelForName(levelName)) {
        return level;
    }
    return businessComponent->levelForLevelName(levelName);
}
