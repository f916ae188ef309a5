/*
 * Joins a shared attribute of the knowledge base with the flags that one level gives it. Name,
 * field information and domain all come from the attribute information, while key, read-only and
 * null flags come from the level's own properties. The constructor and the decoder bring the
 * properties into the same form, absent or a non-empty dictionary, so that the flag getters need
 * no special cases.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

NQ_REGISTER_CODING_CLASS(NQBusinessComponentAttribute)

namespace {
constexpr std::string_view attributeInfoKey = "attributeInfo.nq";
constexpr std::string_view propertiesKey = "properties.nq";
} // namespace

// Anything but a non-empty dictionary is stored as the absent value, which makes every flag false.
NQBusinessComponentAttribute::NQBusinessComponentAttribute(std::shared_ptr<NQAttributeInfo> attributeInfo,
                                                           NQValue properties)
    : _attributeInfo(std::move(attributeInfo)),
      _properties(properties.isDictionary() && !properties.empty()
                      ? NQSharedValues::value(properties.ownedCopy())
                      : NQValue()) {}

// Missing attribute information and information without a name both give an empty string, so
// callers never meet a null name.
std::string NQBusinessComponentAttribute::name() const {
    return _attributeInfo ? _attributeInfo->name().value_or(std::string()) : std::string();
}

// Only true flags are kept, so a missing key means false.
bool NQBusinessComponentAttribute::flag(std::string_view key) const {
    return NQUtilities::boolFromValue(_properties[key]);
}

bool NQBusinessComponentAttribute::isKey() const {
    return flag(PropertyName::isKey);
}

bool NQBusinessComponentAttribute::isReadOnly() const {
    return flag(PropertyName::isReadOnly);
}

bool NQBusinessComponentAttribute::allowsNulls() const {
    return flag(PropertyName::allowsNulls);
}

std::shared_ptr<NQEntityDataFieldInfo> NQBusinessComponentAttribute::entityDataFieldInfo() const {
    return _attributeInfo;
}

std::shared_ptr<NQDomainInfo> NQBusinessComponentAttribute::entityDataFieldDomainInfo() const {
    return NQEntityHelper::domainInfoFromFieldInfo(entityDataFieldInfo());
}

std::string NQBusinessComponentAttribute::description() const {
    return NQObject::description() + "\n\tname: " + name() + "\n\tproperties: " + _properties.description();
}

void NQBusinessComponentAttribute::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObject(_attributeInfo, attributeInfoKey);
    coder.encodeValue(_properties, propertiesKey);
}

bool NQBusinessComponentAttribute::initWithCoder(NQKeyedUnarchiver& coder) {
    auto attributeInfo = coder.decodeObjectOfClass<NQAttributeInfo>(attributeInfoKey);
    if (!attributeInfo) {
        return false;
    }
    NQValue properties = coder.decodeValue(propertiesKey);
    // Absent properties are valid and mean that no flag is set; any other value that is not a
    // dictionary rejects the archive.
    if (!properties.isAbsent() && !properties.isDictionary()) {
        return false;
    }
    // Members are assigned only after both values have passed their checks, so a failed decoding
    // leaves the object unchanged.
    _attributeInfo = std::move(attributeInfo);
    _properties = properties.empty() ? NQValue() : NQSharedValues::value(properties);
    return true;
}
