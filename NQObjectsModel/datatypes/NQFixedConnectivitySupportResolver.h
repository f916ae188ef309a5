#pragma once

#include "NQObjectsModel/datatypes/NQOptionalInheritedConnectivitySupportResolver.h"

#include <memory>

// Answers one fixed value for every object (Inherit unless given).
class NQFixedConnectivitySupportResolver : public NQObject, public NQInheritedConnectivitySupportResolver {
public:
    NQ_OBJECT_CLASS(NQFixedConnectivitySupportResolver)

    explicit NQFixedConnectivitySupportResolver(
        NQConnectivitySupportType resolvedConnectivitySupport = NQConnectivitySupportType::Inherit)
        : _resolvedConnectivitySupport(resolvedConnectivitySupport) {}

    NQConnectivitySupportType resolvedConnectivitySupport() const { return _resolvedConnectivitySupport; }
    NQConnectivitySupportType
    resolvedInheritedConnectivitySupportForObject(const std::shared_ptr<NQObject>&) const override {
        return _resolvedConnectivitySupport;
    }

private:
    NQConnectivitySupportType _resolvedConnectivitySupport;
};
