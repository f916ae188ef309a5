#pragma once

#include <atomic>
#include <memory>

class NQKeyedArchiver;
class NQKeyedUnarchiver;
class NQModelObject;
class NQModelObjectChildInternal;

// The weak parent link that each model-object child class holds, with its
// archiving. Reads and writes are atomic: a read that races with the
// parent's release answers none.
class NQModelObjectParentLink {
public:
    std::shared_ptr<NQModelObject> get() const { return _parent.load().lock(); }
    void assign(const std::shared_ptr<NQModelObject>& parent) { _parent.store(parent); }

    // The parent as a conditional object, when the owner's class archives its parent.
    void encode(NQKeyedArchiver& coder, const NQModelObjectChildInternal& owner) const;
    void decode(NQKeyedUnarchiver& coder, const NQModelObjectChildInternal& owner);

private:
    std::atomic<std::weak_ptr<NQModelObject>> _parent;
};
