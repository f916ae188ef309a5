/*
 * Holds an ordered list of enumerated values and searches it by value, by description or by
 * position. Searches run from the front, so the order given in the metadata decides between
 * duplicates. Searches by value or description report a miss as NQNotFound, and lookups that
 * return an element or a converted position give null or an empty optional.
 */
#include "NQObjectsModel/datatypes/NQDomainEnumValues.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQMutableDomainEnumValues.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQDomainEnumValues)

namespace {
constexpr std::string_view enumValuesKey = "enumValues.nq";
}

NQDomainEnumValues::NQDomainEnumValues(std::vector<std::shared_ptr<NQDomainEnumValue>> enumValues)
    : _enumValues(std::move(enumValues)) {}

std::shared_ptr<NQDomainEnumValues> NQDomainEnumValues::domainEnumValuesWithMetadata(const NQValue& metadata,
                                                                                     NQDataType dataType) {
    if (!metadata.isArray() || metadata.empty()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<NQDomainEnumValue>> enumValues;
    enumValues.reserve(metadata.size());
    for (const NQValue& element : metadata.items()) {
        auto enumValue = NQDomainEnumValue::fromMetadata(element, dataType);
        // One unreadable element discards the whole list, since skipping it would shift the
        // positions of those after it. The element's error is dropped here; the caller sees only
        // null.
        if (!enumValue) {
            return nullptr;
        }
        enumValues.push_back(std::move(*enumValue));
    }
    return std::make_shared<NQDomainEnumValues>(std::move(enumValues));
}

std::optional<std::string> NQDomainEnumValues::descriptionForEnumValue(const NQValue& value) const {
    const std::size_t index = indexOfEnumValue(value);
    // NQNotFound is not a position and must be ruled out before the list is indexed.
    return index == NQNotFound ? std::nullopt : std::optional(_enumValues[index]->desc());
}

std::size_t NQDomainEnumValues::indexOfEnumValue(const NQValue& value) const {
    auto found =
        std::ranges::find_if(_enumValues, [&](const auto& element) { return element->matchesValue(value); });
    return found == _enumValues.end() ? NQNotFound : static_cast<std::size_t>(found - _enumValues.begin());
}

std::size_t NQDomainEnumValues::indexOfEnumDescription(std::string_view description) const {
    // Each comparison translates the element again, so the same text can be found in one language
    // and missed in another. If two elements translate alike, the first is returned.
    auto found = std::ranges::find_if(_enumValues,
                                      [&](const auto& element) { return element->desc() == description; });
    return found == _enumValues.end() ? NQNotFound : static_cast<std::size_t>(found - _enumValues.begin());
}

std::shared_ptr<NQDomainEnumValue> NQDomainEnumValues::domainEnumValueAtIndex(int64_t index) const {
    // The sign is tested before the cast, as a negative number would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<uint64_t>(index) >= _enumValues.size()) {
        return nullptr;
    }
    return _enumValues[static_cast<std::size_t>(index)];
}

std::optional<std::size_t> NQDomainEnumValues::indexFromNQIndex(const NQValue& nqIndex) const {
    auto position = NQUtilities::integerFromValue(nqIndex);
    // With three elements, 1 gives 0 and 3 gives 2, while 0 and 4 give nothing. The lower bound
    // also keeps the subtraction below from going negative.
    if (!position || *position < 1 || static_cast<uint64_t>(*position) > _enumValues.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*position - 1);
}

std::shared_ptr<NQDomainEnumValue>
NQDomainEnumValues::domainEnumValueAtNQIndex(const NQValue& nqIndex) const {
    auto index = indexFromNQIndex(nqIndex);
    return index ? _enumValues[*index] : nullptr;
}

std::shared_ptr<NQMutableDomainEnumValues> NQDomainEnumValues::mutableCopy() const {
    // The list passed on holds pointers to the same elements; the elements themselves are not
    // cloned.
    return std::make_shared<NQMutableDomainEnumValues>(_enumValues);
}

std::string NQDomainEnumValues::description() const {
    std::string text = NQObject::description() + ": (";
    for (std::size_t index = 0; index < _enumValues.size(); ++index) {
        // Elements stand on separate indented lines with commas between them; an empty list closes
        // at once as "()".
        text += (index == 0 ? "\n\t" : ",\n\t") + _enumValues[index]->description();
    }
    return text + (_enumValues.empty() ? ")" : "\n)");
}

void NQDomainEnumValues::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_enumValues, enumValuesKey);
}

bool NQDomainEnumValues::initWithCoder(NQKeyedUnarchiver& coder) {
    auto enumValues = coder.decodeObjectArray<NQDomainEnumValue>(enumValuesKey);
    // A missing list fails the decode and leaves the current one in place, whereas a decoded empty
    // list is accepted.
    if (!enumValues) {
        return false;
    }
    _enumValues = std::move(*enumValues);
    return true;
}
