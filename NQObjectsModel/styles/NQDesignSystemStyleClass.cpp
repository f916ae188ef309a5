#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClassCorePropertyLoader.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQDesignSystemStyleClass)

namespace {

// The value a token value converts to for the property: by the first loader
// that owns the property, else the token's text.
NQValue converted(const NQDesignSystemTokenValue& value, NQStyleClassPropertyName name) {
    for (const auto& [loaderName, loader] : NQDesignSystemStyleClass::propertyLoaders().entries()) {
        if (loader->convertibleStyleClassPropertyNames().contains(name)) {
            return loader->convertDesignSystemTokenValue(value, name);
        }
    }
    return NQValue::string(value.stringValue());
}

} // namespace

NQRegistry<std::shared_ptr<const NQDesignSystemStyleClass::PropertyLoader>>&
NQDesignSystemStyleClass::propertyLoaders() {
    static NQRegistry<std::shared_ptr<const PropertyLoader>> loaders;
    static std::once_flag coreOnce;
    std::call_once(coreOnce, [] {
        loaders.add("NQDesignSystemStyleClassCorePropertyLoader",
                    std::make_shared<NQDesignSystemStyleClassCorePropertyLoader>());
    });
    return loaders;
}

std::shared_ptr<NQDesignSystemObject> NQDesignSystemStyleClass::designSystem() const {
    return std::dynamic_pointer_cast<NQDesignSystemObject>(parentMember());
}

void NQDesignSystemStyleClass::loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                                          const NQValue& metadata) const {
    if (!metadata.isDictionary()) {
        return;
    }
    for (const auto& [name, loader] : propertyLoaders().entries()) {
        if (auto found = loader->loadStyleClassPropertiesFromMetadata(metadata)) {
            for (auto& [property, value] : *found) {
                values.insert_or_assign(property, std::move(value));
            }
        }
    }
}

NQValue NQDesignSystemStyleClass::propertyValueForName(NQStyleClassPropertyName name) const {
    const NQValue value = propertyValue(name, true);
    const auto reference = value.asObjectOf<NQDesignSystemTokenReference>();
    if (!reference) {
        return value;
    }
    const auto owner = designSystem();
    const auto tokenValue = owner ? owner->resolveTokenReferenceValue(*reference) : nullptr;
    if (!tokenValue) {
        return NQValue();
    }
    if (auto cached = tokenValue->convertedCachedValue()) {
        return *cached;
    }
    NQValue result = converted(*tokenValue, name);
    tokenValue->setConvertedCachedValue(result);
    return result;
}

NQValue NQDesignSystemStyleClass::propertyValue(NQStyleClassPropertyName name, bool includingImports) const {
    Visited visited;
    return propertyValue(name, includingImports, visited);
}

NQValue NQDesignSystemStyleClass::importedPropertyValue(NQStyleClassPropertyName name) const {
    Visited visited;
    return importedPropertyValue(name, visited);
}

NQValue NQDesignSystemStyleClass::propertyValue(NQStyleClassPropertyName name, bool includingImports,
                                                Visited& visited) const {
    if (!visited.emplace(this, includingImports).second) {
        return NQValue();
    }
    NQValue own = ownValue(name);
    if (own || !includingImports) {
        return own;
    }
    return importedPropertyValue(name, visited);
}

NQValue NQDesignSystemStyleClass::importedPropertyValue(NQStyleClassPropertyName name,
                                                        Visited& visited) const {
    return importedValue(*this, this->name(), name, visited);
}

NQValue NQDesignSystemStyleClass::importedValue(const NQDesignSystemStyleClass& owned,
                                                const std::string& name, NQStyleClassPropertyName property,
                                                Visited& visited) {
    const auto owner = owned.designSystem();
    const auto imported = owner ? owner->importedDesignSystemClassForName(name, true) : nullptr;
    return imported ? imported->propertyValue(property, true, visited) : NQValue();
}

bool NQDesignSystemStyleClass::hasTokenReference() const {
    std::scoped_lock lock(_flagMutex);
    if (!_cachedHasTokenReference) {
        _cachedHasTokenReference = computeHasTokenReference();
    }
    return *_cachedHasTokenReference;
}

bool NQDesignSystemStyleClass::computeHasTokenReference() const {
    return std::ranges::any_of(propertiesValuesByName(), [](const auto& entry) {
        return entry.second.template asObjectOf<NQDesignSystemTokenReference>() != nullptr;
    });
}

void NQDesignSystemStyleClass::forgetHasTokenReference() {
    std::scoped_lock lock(_flagMutex);
    _cachedHasTokenReference.reset();
}

void NQDesignSystemStyleClass::replaceDefinitionWithMetadata(const NQValue& metadata) {
    forgetHasTokenReference();
    NQStyleClass::replaceDefinitionWithMetadata(metadata);
}

bool NQDesignSystemStyleClass::initWithCoder(NQKeyedUnarchiver& coder) {
    forgetHasTokenReference();
    return NQStyleClass::initWithCoder(coder);
}
