#pragma once

#include "NQObjectsModel/styles/NQDesignSystemStyleClassPropertyLoader.h"

#include <mutex>

// The library's loader of design-system style classes: every property
// helper, in registration order, then the class-specific properties of every
// theme-class kind of the library, in table order, each read as for a design
// system; a later one's value replaces an earlier one's of the same name. A
// token value converts by the first helper, else the first kind, that owns
// the property; by none, it does not convert.
class NQDesignSystemStyleClassCorePropertyLoader final : public NQDesignSystemStyleClassPropertyLoader {
public:
    std::optional<NQStyleClassPropertyValues>
    loadStyleClassPropertiesFromMetadata(const NQValue& metadata) const override;
    NQValue convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                          NQStyleClassPropertyName property) const override;
    // The union of the helpers' and the kinds' convertible names, built on first use.
    const PropertyNames& convertibleStyleClassPropertyNames() const override;

private:
    mutable std::once_flag _namesOnce;
    mutable PropertyNames _names;
};
