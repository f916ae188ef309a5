#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <string_view>

// Free-form values under string keys that metadata gives an element (the
// custom properties of a user control, for example), fixed when it is made
// and kept in the model cache. Archived under "properties.nq". The values are
// kept shared (NQSharedValues): many elements have the same ones.
class NQCodingPropertiesObject : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQCodingPropertiesObject)

    // The empty instance that an archive fills.
    NQCodingPropertiesObject() = default;
    // The members of a dictionary; no values for anything else.
    explicit NQCodingPropertiesObject(const NQValue& properties);

    // Absent when the key has no value.
    const NQValue& getPropertyValue(std::string_view key) const { return _properties[key]; }
    // The values as a dictionary.
    const NQValue& properties() const { return _properties; }

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // A dictionary or nothing under the key; anything else gives no object.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQValue _properties = NQValue::dictionary({});
};
