/*
 * Gives a mini-program a value identity made of its services URL, entry point name and entry point
 * type. Both isEqual and hash work on these three parts, so a part added to one belongs in the
 * other too.
 */
#include "NQObjectsModel/application/NQMiniProgramId.h"

#include "NQFoundation/core/NQStableHash.h"

std::shared_ptr<NQMiniProgramId> NQMiniProgramId::create(NQURL servicesURL, std::string entryPointName,
                                                         NQApplicationEntryPointType entryPointType) {
    return std::make_shared<NQMiniProgramId>(ConstructionKey(), std::move(servicesURL),
                                             std::move(entryPointName), entryPointType);
}

NQMiniProgramId::NQMiniProgramId(ConstructionKey, NQURL servicesURL, std::string entryPointName,
                                 NQApplicationEntryPointType entryPointType)
    : _servicesURL(std::move(servicesURL)), _entryPointName(std::move(entryPointName)),
      _entryPointType(entryPointType) {}

bool NQMiniProgramId::isEqual(const NQMiniProgramId& other) const {
    return _entryPointName == other._entryPointName && _servicesURL == other._servicesURL &&
           _entryPointType == other._entryPointType;
}

int64_t NQMiniProgramId::hash() const {
    // A NUL byte ends each text, so that moving characters from one part to
    // the next changes the value.
    NQStableHash hash;
    // For the texts "ab" and "c" the bytes are ab, NUL, c, NUL, and for "a" and "bc" they are a,
    // NUL, bc, NUL; without the NULs both would be abc.
    hash.add(_servicesURL.absoluteString());
    hash.addByte(0);
    hash.add(_entryPointName);
    hash.addByte(0);
    // The enumerator's number enters the hash, so renumbering the enumeration changes the
    // application UUIDs made from it.
    hash.addByte(static_cast<uint8_t>(_entryPointType));
    return static_cast<int64_t>(hash.value());
}

std::string NQMiniProgramId::description() const {
    return "<" + NQObject::description() + "\nentryPointName: " + _entryPointName + "\nentryPointType: " +
           (_entryPointType == NQApplicationEntryPointType::Menu ? "menu" : "workWith") +
           "\nservicesURL: " + _servicesURL.absoluteString();
}
