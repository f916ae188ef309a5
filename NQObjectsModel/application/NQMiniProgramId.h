#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

#include <cstdint>
#include <memory>
#include <string>

// Identifies a mini-program: the server base URL of its services and its main
// entry point. Immutable.
class NQMiniProgramId : public NQObject {
protected:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQMiniProgramId)

    static std::shared_ptr<NQMiniProgramId> create(NQURL servicesURL, std::string entryPointName,
                                                   NQApplicationEntryPointType entryPointType);
    NQMiniProgramId(ConstructionKey, NQURL servicesURL, std::string entryPointName,
                    NQApplicationEntryPointType entryPointType);

    const NQURL& servicesURL() const { return _servicesURL; }
    const std::string& entryPointName() const { return _entryPointName; }
    NQApplicationEntryPointType entryPointType() const { return _entryPointType; }

    // Equal names (letter case significant), equal services URLs (as written,
    // so two spellings of one address differ) and equal types.
    bool isEqual(const NQMiniProgramId& other) const;
    // Combines the services URL, the name and the type, in that order, with a
    // fixed function (64-bit FNV-1a), so that the value is the same in every
    // process and build: a mini-program application's UUID is made from it
    // and must still match its cached model after a restart.
    int64_t hash() const;

    // "<" and the object's description, then the name, type and services URL on lines of their own.
    std::string description() const override;

private:
    NQURL _servicesURL;
    std::string _entryPointName;
    NQApplicationEntryPointType _entryPointType;
};

inline bool operator==(const NQMiniProgramId& left, const NQMiniProgramId& right) { return left.isEqual(right); }
