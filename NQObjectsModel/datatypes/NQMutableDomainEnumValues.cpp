#include "NQObjectsModel/datatypes/NQMutableDomainEnumValues.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQMutableDomainEnumValues)

NQMutableDomainEnumValues::Modification NQMutableDomainEnumValues::addValue(const NQValue& value,
                                                                            const std::string& description,
                                                                            const NQValue& nqIndex) {
    auto element = std::make_shared<NQDomainEnumValue>(description, value);
    auto enumValues = _enumValues;
    Modification modification{ModificationType::Added, enumValues.size(), description};
    if (const std::size_t existing = indexOfEnumValue(value); existing != NQNotFound) {
        enumValues[existing] = std::move(element);
        modification.type = ModificationType::Replaced;
        modification.index = existing;
    } else if (auto index = indexFromNQIndex(nqIndex)) {
        enumValues.insert(enumValues.begin() + static_cast<std::ptrdiff_t>(*index), std::move(element));
        modification.index = *index;
    } else {
        enumValues.push_back(std::move(element));
    }
    _enumValues = std::move(enumValues);
    return modification;
}

NQMutableDomainEnumValues::Modification
NQMutableDomainEnumValues::removeValueAtNQIndex(const NQValue& nqIndex) {
    auto index = indexFromNQIndex(nqIndex);
    if (!index) {
        return {};
    }
    auto enumValues = _enumValues;
    Modification modification{ModificationType::Removed, *index, enumValues[*index]->description()};
    enumValues.erase(enumValues.begin() + static_cast<std::ptrdiff_t>(*index));
    _enumValues = std::move(enumValues);
    return modification;
}

void NQMutableDomainEnumValues::removeAllValues() {
    _enumValues.clear();
}
