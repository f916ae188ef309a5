#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyDefaultResolver.h"

#include <functional>
#include <memory>

// A default resolver that answers with a function, fixed when it is made.
class NQStyleClassPropertyDefaultResolverWithBlock : public NQObject,
                                                     public NQStyleClassPropertyDefaultResolver {
public:
    NQ_OBJECT_CLASS(NQStyleClassPropertyDefaultResolverWithBlock)

    using Handler = std::function<NQValue(const std::shared_ptr<NQStyleClass>& styleClass,
                                          NQStyleClassPropertyName name)>;

    explicit NQStyleClassPropertyDefaultResolverWithBlock(Handler resolverHanlder)
        : _resolverHanlder(std::move(resolverHanlder)) {}

    // What the function answers; absent when it was made without one.
    NQValue styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  NQStyleClassPropertyName name) const override {
        return _resolverHanlder ? _resolverHanlder(styleClass, name) : NQValue();
    }

private:
    Handler _resolverHanlder;
};
