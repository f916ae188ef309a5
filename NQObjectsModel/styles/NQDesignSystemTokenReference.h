#pragma once

#include "NQObjectsModel/model/NQNamedElement.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class NQDesignSystemTokenValue;

// A reference to a design-system token by name (the metadata's "$name"
// without the "$"), keeping the value it was last resolved to. Equal to a
// reference of exactly the same name. Archived as a named element; the
// resolution is not archived, so a restored reference starts unresolved.
class NQDesignSystemTokenReference : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQDesignSystemTokenReference)

    // The empty instance that an archive fills.
    NQDesignSystemTokenReference() = default;
    explicit NQDesignSystemTokenReference(std::string tokenName);

    // Never empty for a reference that was made or decoded.
    const std::string& tokenName() const { return *name(); }

    // Not resolved (none), resolved to nothing (a null value), or resolved to a value.
    using ResolvedValue = std::optional<std::shared_ptr<NQDesignSystemTokenValue>>;
    ResolvedValue resolvedCachedValue() const;
    void setResolvedCachedValue(ResolvedValue value);

    bool isEqual(const NQDesignSystemTokenReference& other) const { return tokenName() == other.tokenName(); }
    std::size_t hash() const { return std::hash<std::string>()(tokenName()); }

    // No object without a name.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    mutable std::mutex _cacheMutex;
    ResolvedValue _resolvedCachedValue;
};
