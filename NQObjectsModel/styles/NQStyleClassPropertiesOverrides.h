#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"

#include <memory>

class NQStyleClass;

// Values that win over a style class's own for one use (what one control sets
// on top of its class): the first source of the typed resolution. The library
// adopts it nowhere; the host passes one.
class NQStyleClassPropertiesOverrides {
public:
    virtual ~NQStyleClassPropertiesOverrides() = default;

    // The value that overrides the property for the class (which may be none), or absent.
    virtual NQValue styleClassOverridePropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                           NQStyleClassPropertyName name) const = 0;
};
