#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/enums/NQConnectivitySupportType.h"

#include <memory>

// Decides the connectivity support that an object whose own support is
// Inherit takes. The operation is optional: a resolver that does not answer
// it says so, and the caller keeps its own rule. The host uses resolvers;
// the library calls none.
class NQOptionalInheritedConnectivitySupportResolver {
public:
    virtual ~NQOptionalInheritedConnectivitySupportResolver() = default;

    virtual bool respondsToResolvedInheritedConnectivitySupportForObject() const { return false; }
    virtual NQConnectivitySupportType
    resolvedInheritedConnectivitySupportForObject(const std::shared_ptr<NQObject>&) const {
        return NQConnectivitySupportType::Inherit;
    }
};

// A resolver that always answers.
class NQInheritedConnectivitySupportResolver : public NQOptionalInheritedConnectivitySupportResolver {
public:
    bool respondsToResolvedInheritedConnectivitySupportForObject() const final { return true; }
    NQConnectivitySupportType
    resolvedInheritedConnectivitySupportForObject(const std::shared_ptr<NQObject>& object) const override = 0;
};
