/*
 * Turns a tree of business-component levels into a matching tree of structured-data-type levels.
 * Both factories go through make, which calls fromChildLevel for each child, so sub-levels are
 * complete before the level that holds them is created. Each new level keeps the
 * business-component level it came from, and an archived one cannot be loaded without it.
 */
#include "NQObjectsModel/datatypes/NQStructureDataTypeBCLevelInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemBCAttributeInfo.h"

NQ_REGISTER_CODING_CLASS(NQStructureDataTypeBCLevelInfo)

namespace {
constexpr std::string_view bcLevelKey = "sdtBCLevel.nq";
}

std::shared_ptr<NQStructureDataTypeBCLevelInfo>
NQStructureDataTypeBCLevelInfo::fromBusinessComponent(const NQBusinessComponentModel& businessComponent) {
    return make(businessComponent.rootLevel(), false);
}

std::shared_ptr<NQStructureDataTypeBCLevelInfo> NQStructureDataTypeBCLevelInfo::fromChildLevel(
    const std::shared_ptr<NQBusinessComponentChildLevel>& childLevel) {
    return make(childLevel, true);
}

std::shared_ptr<NQStructureDataTypeBCLevelInfo>
NQStructureDataTypeBCLevelInfo::make(std::shared_ptr<NQBusinessComponentLevel> bcLevel, bool isCollection) {
    ItemsByName items;
    LevelsByName levels;
    // With no source level both maps stay empty and the constructor uses an empty name, so the
    // caller still gets a level object.
    if (bcLevel) {
        for (const auto& attribute : bcLevel->attributes()) {
            // Keys are lower-cased, so names are matched without regard to case; of two attributes
            // whose names differ only in case, the later one replaces the earlier.
            items.insert_or_assign(NQString::lowercase(attribute->name()),
                                   std::make_shared<NQStructureDataTypeItemBCAttributeInfo>(attribute));
        }
        for (const auto& child : bcLevel->childLevels()) {
            levels.insert_or_assign(NQString::lowercase(child->levelName()), fromChildLevel(child));
        }
    }
    // The source level is moved from here, so the loops above must come first. Sub-levels are
    // adopted after make_shared returns, when the new level has a shared owner.
    auto level = std::make_shared<NQStructureDataTypeBCLevelInfo>(std::move(bcLevel), isCollection,
                                                                  std::move(levels), std::move(items));
    level->adoptSubLevels();
    return level;
}

// The base is initialised before the member, so bcLevel is still set when its name is read and is
// moved last. A child level "Line" gets "Line" both as name and as collection item name; a root
// level gets no item name.
NQStructureDataTypeBCLevelInfo::NQStructureDataTypeBCLevelInfo(
    std::shared_ptr<NQBusinessComponentLevel> bcLevel, bool isCollection, LevelsByName levelsByName,
    ItemsByName itemsByName)
    : NQStructureDataTypeLevelInfo(bcLevel ? bcLevel->levelName() : std::string(), isCollection,
                                   isCollection && bcLevel ? std::optional(bcLevel->levelName())
                                                           : std::nullopt,
                                   std::nullopt, std::move(levelsByName), std::move(itemsByName)),
      _bcLevel(std::move(bcLevel)) {}

void NQStructureDataTypeBCLevelInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObject(_bcLevel, bcLevelKey);
    NQStructureDataTypeLevelInfo::encodeWithCoder(coder);
}

bool NQStructureDataTypeBCLevelInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    // Without this object the load stops before the base's fields are read.
    _bcLevel = coder.decodeObjectOfClass<NQBusinessComponentLevel>(bcLevelKey);
    return _bcLevel && NQStructureDataTypeLevelInfo::initWithCoder(coder);
}
