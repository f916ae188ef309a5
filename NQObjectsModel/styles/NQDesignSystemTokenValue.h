#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// One value of a design-system token, as the metadata writes it, with a slot
// in which the style class that converts it keeps the converted value. Values
// are equal only to themselves. Archived under "stringValue"; the converted
// value is not archived.
class NQDesignSystemTokenValue : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQDesignSystemTokenValue)

    // The empty instance that an archive fills.
    NQDesignSystemTokenValue() = default;
    explicit NQDesignSystemTokenValue(std::string stringValue) : _stringValue(std::move(stringValue)) {}

    const std::string& stringValue() const { return _stringValue; }

    // Not converted (none), converted to nothing (an absent value), or converted to a value.
    using ConvertedValue = std::optional<NQValue>;
    ConvertedValue convertedCachedValue() const;
    void setConvertedCachedValue(ConvertedValue value);

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _stringValue;
    mutable std::mutex _cacheMutex;
    ConvertedValue _convertedCachedValue;
};
