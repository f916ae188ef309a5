#pragma once

#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"

#include <memory>

class NQBusinessComponentChildLevel;
class NQBusinessComponentLevel;
class NQBusinessComponentModel;

// A structured-data-type level made from a business-component level, so that
// every business component is also usable as a structured data type: named
// by the level name, an item per attribute and a sub-level per child level.
// A child level is a collection whose item name is its level name.
class NQStructureDataTypeBCLevelInfo : public NQStructureDataTypeLevelInfo {
public:
    NQ_OBJECT_CLASS(NQStructureDataTypeBCLevelInfo)

    // The root level of a business component: no collection.
    static std::shared_ptr<NQStructureDataTypeBCLevelInfo>
    fromBusinessComponent(const NQBusinessComponentModel& businessComponent);
    static std::shared_ptr<NQStructureDataTypeBCLevelInfo>
    fromChildLevel(const std::shared_ptr<NQBusinessComponentChildLevel>& childLevel);

    // The empty object that an archive fills.
    NQStructureDataTypeBCLevelInfo() = default;
    NQStructureDataTypeBCLevelInfo(std::shared_ptr<NQBusinessComponentLevel> bcLevel, bool isCollection,
                                   LevelsByName levelsByName, ItemsByName itemsByName);

    const std::shared_ptr<NQBusinessComponentLevel>& bcLevel() const { return _bcLevel; }

    // "sdtBCLevel.nq" (required), then the level's fields.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    static std::shared_ptr<NQStructureDataTypeBCLevelInfo>
    make(std::shared_ptr<NQBusinessComponentLevel> bcLevel, bool isCollection);

    std::shared_ptr<NQBusinessComponentLevel> _bcLevel;
};
