#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <memory>

// The base of the helpers' wrappers: a style class and a default resolver
// (either may be none), held strongly and fixed when it is made.
class NQStyleClassWithBaseWrapper : public NQObject, public virtual NQStyleClassWithResolver {
public:
    NQ_OBJECT_CLASS(NQStyleClassWithBaseWrapper)

    NQStyleClassWithBaseWrapper(std::shared_ptr<NQStyleClass> styleClass,
                                std::shared_ptr<NQStyleClassPropertyDefaultResolver> defaultResolver)
        : _styleClass(std::move(styleClass)), _defaultResolver(std::move(defaultResolver)) {}

    std::shared_ptr<NQStyleClass> styleClass() const override { return _styleClass; }
    std::shared_ptr<NQStyleClassPropertyDefaultResolver> propertyDefaultResolver() const override {
        return _defaultResolver;
    }

private:
    std::shared_ptr<NQStyleClass> _styleClass;
    std::shared_ptr<NQStyleClassPropertyDefaultResolver> _defaultResolver;
};

// The wrapper of a helper interface: the interface's getters over the pair.
template <typename Interface>
class NQStyleClassWrapper final : public NQStyleClassWithBaseWrapper, public Interface {
public:
    using NQStyleClassWithBaseWrapper::NQStyleClassWithBaseWrapper;
};
