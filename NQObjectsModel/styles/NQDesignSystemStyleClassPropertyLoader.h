#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

class NQDesignSystemTokenValue;

// What reads a design-system style class's entry: the values it finds (by
// internal property name), and how the token values of the properties it
// owns convert. The library's core loader reads every property group and
// every theme-class kind; a host registers loaders of its own after it
// (NQDesignSystemStyleClass::propertyLoaders()), which then win for the
// names they give.
class NQDesignSystemStyleClassPropertyLoader {
public:
    using PropertyNames = std::set<std::string, std::less<>>;

    virtual ~NQDesignSystemStyleClassPropertyLoader() = default;

    // The values found in the entry (a JSON object); none when it finds nothing.
    virtual std::optional<NQStyleClassPropertyValues>
    loadStyleClassPropertiesFromMetadata(const NQValue& metadata) const = 0;
    // The token value converted for the property; absent when it does not convert.
    virtual NQValue convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                                  NQStyleClassPropertyName property) const = 0;
    // The properties whose token values this loader converts; empty for none.
    virtual const PropertyNames& convertibleStyleClassPropertyNames() const = 0;
};
