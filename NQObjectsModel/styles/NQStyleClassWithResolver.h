#pragma once

#include "NQObjectsModel/styles/NQStyleClassPropertyDefaultResolver.h"
#include "NQObjectsModel/styles/NQStyleClassProvider.h"

#include <memory>

// What the getters of a helper interface (NQStyleClassWithBackground, ...)
// read from: a style class and the resolver of its defaults. A wrapper holds
// both; a theme class answers itself for both. Adopted virtually, so that an
// object answering several helper interfaces gives them one pair.
class NQStyleClassWithResolver : public virtual NQStyleClassProvider {
public:
    // None: the getters answer what the class sets itself.
    virtual std::shared_ptr<NQStyleClassPropertyDefaultResolver> propertyDefaultResolver() const = 0;

    // The resolver a getter's twin uses: the default resolver when the flag is true, else none.
    std::shared_ptr<NQStyleClassPropertyDefaultResolver> propertyDefaultResolverIf(bool resolve) const {
        return resolve ? propertyDefaultResolver() : nullptr;
    }
};
