/*
 * Keeps a dictionary value behind one mutex and replaces it whole on each write.
 */
#include "NQFoundation/core/NQMutablePropertiesObject.h"

NQValue NQMutablePropertiesObject::propertyForKey(std::string_view key) const {
    std::scoped_lock lock(_mutex);
    return _properties[key];
}

void NQMutablePropertiesObject::setProperty(const NQValue& value, std::string_view key) {
    // Reading, rebuilding and assigning under one lock keeps concurrent writers from losing each
    // other's changes.
    std::scoped_lock lock(_mutex);
    NQValueDictionaryBuilder builder(_properties);
    if (value.isAbsent()) {
        builder.remove(key);
    } else {
        builder.set(key, value);
    }
    _properties = builder.build();
}

NQValue NQMutablePropertiesObject::properties() const {
    std::scoped_lock lock(_mutex);
    return _properties;
}
