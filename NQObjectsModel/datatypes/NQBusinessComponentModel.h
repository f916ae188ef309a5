#pragma once

#include "NQFoundation/enums/NQConnectivitySupportType.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentLevel.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class NQBusinessComponentRootLevel;

// One business component of the knowledge base: the tree of its levels,
// from the root level down, and its connectivity support. Built by the
// business-component reader; immutable afterwards.
class NQBusinessComponentModel : public NQNamedModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQBusinessComponentModel)

    using LevelPredicate = std::function<bool(const NQBusinessComponentLevel&)>;

    // The business component, which its root level then holds weakly.
    static std::shared_ptr<NQBusinessComponentModel>
    create(std::string name, NQConnectivitySupportType connectivitySupport,
           std::shared_ptr<NQBusinessComponentRootLevel> rootLevel);

    // The empty object that an archive fills.
    NQBusinessComponentModel() = default;
    NQBusinessComponentModel(std::string name, NQConnectivitySupportType connectivitySupport,
                             std::shared_ptr<NQBusinessComponentRootLevel> rootLevel);

    const std::shared_ptr<NQBusinessComponentRootLevel>& rootLevel() const { return _rootLevel; }
    NQConnectivitySupportType connectivitySupport() const { return _connectivitySupport; }

    // The root level, then its descendants (NQBusinessComponentLevel::allChildLevels).
    NQBusinessComponentLevel::Levels allLevels() const;
    // The relations of every level, the root's first, depth first.
    NQBusinessComponentLevel::Relations allRelations() const;
    // The first level, the root first and then depth first, whose name (or
    // level name) equals the text without regard to case.
    std::shared_ptr<NQBusinessComponentLevel> levelForName(std::string_view name) const;
    std::shared_ptr<NQBusinessComponentLevel> levelForLevelName(std::string_view levelName) const;
    // The first level of the list or of their descendants, depth first, for which the predicate holds.
    static std::shared_ptr<NQBusinessComponentLevel>
    levelInLevels(const NQBusinessComponentLevel::Levels& levels, const LevelPredicate& comparisionBlock);

    std::string description() const override;

    // The base's fields, "rootLevel.nq" and "connSupport.nq"; no object
    // without a name or a root level, or with a code outside 0...255.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQBusinessComponentLevel> levelMatching(const LevelPredicate& predicate) const;

    std::shared_ptr<NQBusinessComponentRootLevel> _rootLevel;
    NQConnectivitySupportType _connectivitySupport = NQConnectivitySupportType::Inherit;
};
