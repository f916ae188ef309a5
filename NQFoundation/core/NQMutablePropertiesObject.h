#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <mutex>
#include <string_view>

// A bag of free-form values under string keys that a host keeps on an object
// of the library. Safe from any thread.
class NQMutablePropertiesObject : public NQObject {
public:
    NQ_OBJECT_CLASS(NQMutablePropertiesObject)

    // Absent when the key has no value.
    NQValue propertyForKey(std::string_view key) const;
    // An absent value removes the key.
    void setProperty(const NQValue& value, std::string_view key);
    // The whole bag as a dictionary.
    NQValue properties() const;

private:
    mutable std::mutex _mutex;
    NQValue _properties = NQValue::dictionary({});
};
