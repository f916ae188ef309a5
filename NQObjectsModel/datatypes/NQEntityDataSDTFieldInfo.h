#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"

#include <memory>
#include <optional>
#include <string>

class NQStructureDataTypeLevelInfo;

// The field information of structured data: the type's name and the level
// that describes its members.
class NQEntityDataSDTFieldInfo : public NQEntityDataFieldInfo {
public:
    virtual std::optional<std::string> entityDataSDTFieldInfoSDTTypeName() const = 0;
    virtual std::shared_ptr<NQStructureDataTypeLevelInfo> entityDataSDTFieldInfoSDTLevelInfo() const = 0;

    // Optional, as entityDataFieldInfoCollectionItemFieldInfo.
    virtual bool respondsToEntityDataFieldInfoCollectionItemSDTFieldInfo() const { return false; }
    virtual std::shared_ptr<NQEntityDataSDTFieldInfo> entityDataFieldInfoCollectionItemSDTFieldInfo() const {
        return nullptr;
    }
};
