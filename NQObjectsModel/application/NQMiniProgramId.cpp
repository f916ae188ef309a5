#include "NQObjectsModel/application/NQMiniProgramId.h"

#include <string_view>

namespace {

class FNV1a64 {
public:
    void add(std::string_view bytes) {
        for (char byte : bytes) {
            addByte(static_cast<uint8_t>(byte));
        }
    }
    void addByte(uint8_t byte) {
        _value ^= byte;
        _value *= prime;
    }
    uint64_t value() const { return _value; }

private:
    static constexpr uint64_t offsetBasis = 14695981039346656037ULL;
    static constexpr uint64_t prime = 1099511628211ULL;
    uint64_t _value = offsetBasis;
};

} // namespace

std::shared_ptr<NQMiniProgramId> NQMiniProgramId::create(NQURL servicesURL, std::string entryPointName,
                                                         NQApplicationEntryPointType entryPointType) {
    return std::make_shared<NQMiniProgramId>(ConstructionKey(), std::move(servicesURL), std::move(entryPointName),
                                             entryPointType);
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
    FNV1a64 hash;
    hash.add(_servicesURL.absoluteString());
    hash.addByte(0);
    hash.add(_entryPointName);
    hash.addByte(0);
    hash.addByte(static_cast<uint8_t>(_entryPointType));
    return static_cast<int64_t>(hash.value());
}

std::string NQMiniProgramId::description() const {
    return "<" + NQObject::description() + "\nentryPointName: " + _entryPointName + "\nentryPointType: " +
           (_entryPointType == NQApplicationEntryPointType::Menu ? "menu" : "workWith") +
           "\nservicesURL: " + _servicesURL.absoluteString();
}
