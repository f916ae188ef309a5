#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQDataType.h"

#include <memory>
#include <optional>
#include <string>

// One value of an enumerated domain and the description shown for it. The
// description is kept as the metadata gives it and translated on every read.
class NQDomainEnumValue : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQDomainEnumValue)

    // The empty object that an archive fills.
    NQDomainEnumValue() = default;
    NQDomainEnumValue(std::string description, NQValue value);

    // "Description" (a string, required) and "Value" converted by data type:
    // a date ("yyyy-MM-dd") or date-time ("yyyy-MM-dd'T'HH:mm:ss") read in
    // UTC, an integer for numeric, a Boolean for Boolean, else text (absent
    // when there is none). A missing description or a value of the wrong
    // form is an error.
    static NQResult<std::shared_ptr<NQDomainEnumValue>> fromMetadata(const NQValue& metadata,
                                                                     NQDataType dataType);

    // The value, or absent.
    const NQValue& value() const { return _value; }
    const NQValue& fieldEnumValue() const { return _value; }
    // The description in the current language.
    std::string desc() const;
    std::string fieldEnumValueDescription() const { return desc(); }
    const std::string& descriptionWithoutTranslation() const { return _description; }

    // Whether a value (absent included) is this element's: numbers by value,
    // a Boolean as the number 1 or 0, strings by content, dates by instant.
    bool matchesValue(const NQValue& value) const;

    // The base description, ": ", the translated description, " - " and the value.
    std::string description() const override;

    // "desc.nq" (required, a string) and "value.nq" (may be absent).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _description;
    NQValue _value;
};
