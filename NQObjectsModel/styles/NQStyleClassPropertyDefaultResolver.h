#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"

#include <memory>

class NQStyleClass;

// Answers the default value of a property: the last source of the typed
// resolution (a theme class is its own default resolver, each kind with its
// own defaults).
class NQStyleClassPropertyDefaultResolver {
public:
    virtual ~NQStyleClassPropertyDefaultResolver() = default;

    // The default of the property for the class (which may be none), or absent.
    virtual NQValue styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          NQStyleClassPropertyName name) const = 0;
};
