#pragma once

#include <memory>
#include <optional>

class NQModelObject;

// The weak link from a model object to the model object that owns it.
class NQModelObjectChildInternal {
public:
    virtual ~NQModelObjectChildInternal() = default;

    // The parent is held weakly; none clears the link.
    virtual void assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) = 0;
    virtual std::shared_ptr<NQModelObject> parentModelObject() const = 0;

    // Whether objects of this class archive their parent link; none when the
    // class does not say, and then the link is archived.
    virtual std::optional<bool> parentModelObjectNSCoding() const { return std::nullopt; }
};
