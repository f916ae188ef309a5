#pragma once

#include "NQObjectsModel/datatypes/NQBusinessComponentLevel.h"

#include <memory>

// A level inside another one, which it holds weakly; its business component
// is its parent's.
class NQBusinessComponentChildLevel : public NQBusinessComponentLevel {
public:
    using NQBusinessComponentLevel::NQBusinessComponentLevel;
    NQ_OBJECT_CLASS(NQBusinessComponentChildLevel)

    std::shared_ptr<NQBusinessComponentLevel> parentLevel() const override { return _parentLevel.lock(); }
    void setParentLevel(const std::shared_ptr<NQBusinessComponentLevel>& parentLevel);

    // The base's fields and the parent level as a conditional "parentLevel.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::weak_ptr<NQBusinessComponentLevel> _parentLevel;
};
