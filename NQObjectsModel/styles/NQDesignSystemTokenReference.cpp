/*
 * Guards the cached resolution of a token reference with a mutex and restores the reference from
 * an archive.
 */
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemTokenReference)

NQDesignSystemTokenReference::NQDesignSystemTokenReference(std::string tokenName)
    : NQNamedElement(std::move(tokenName)) {}

NQDesignSystemTokenReference::ResolvedValue NQDesignSystemTokenReference::resolvedCachedValue() const {
    // The result is copied under the lock, so a later set does not change what the caller holds.
    std::scoped_lock lock(_cacheMutex);
    return _resolvedCachedValue;
}

void NQDesignSystemTokenReference::setResolvedCachedValue(ResolvedValue value) {
    std::scoped_lock lock(_cacheMutex);
    _resolvedCachedValue = std::move(value);
}

bool NQDesignSystemTokenReference::initWithCoder(NQKeyedUnarchiver& coder) {
    setResolvedCachedValue(std::nullopt);
    // A missing name must fail here, because tokenName() dereferences the optional name without a
    // check.
    return NQNamedElement::initWithCoder(coder) && name().has_value();
}
