/*
 * Holds a dictionary of free-form values and moves it to and from a keyed archive. Both ways of
 * filling it pass the dictionary through NQSharedValues, and _properties stays a dictionary
 * throughout, empty by default.
 */
#include "NQFoundation/core/NQCodingPropertiesObject.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQSharedValues.h"

NQ_REGISTER_CODING_CLASS(NQCodingPropertiesObject)

namespace {
constexpr std::string_view propertiesKey = "properties.nq";
}

NQCodingPropertiesObject::NQCodingPropertiesObject(const NQValue& properties) {
    if (properties.isDictionary()) {
        _properties = NQSharedValues::value(properties.ownedCopy());
    }
}

std::string NQCodingPropertiesObject::description() const {
    return NQObject::description() + "\n\tproperties: " + _properties.description();
}

void NQCodingPropertiesObject::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeValue(_properties, propertiesKey);
}

bool NQCodingPropertiesObject::initWithCoder(NQKeyedUnarchiver& coder) {
    NQValue properties = coder.decodeValue(propertiesKey);
    if (properties.isAbsent()) {
        // An archive without the key is accepted and leaves the default empty dictionary in place.
        return true;
    }
    if (!properties.isDictionary()) {
        // Refused before _properties is assigned, so the object's values are unchanged.
        return false;
    }
    _properties = NQSharedValues::value(properties);
    return true;
}
