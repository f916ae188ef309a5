#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQNotFound.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/datatypes/NQDomainEnumValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class NQMutableDomainEnumValues;

// The ordered values of an enumerated domain. Positions are 0-based, except
// in the operations named "NQIndex", which take the 1-based position of the
// platform's expression language (any value that reads as an integer of at
// least 1). Not changed once built; a mutable copy is.
class NQDomainEnumValues : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQDomainEnumValues)

    NQDomainEnumValues() = default;
    explicit NQDomainEnumValues(std::vector<std::shared_ptr<NQDomainEnumValue>> enumValues);

    // The values of a list of metadata objects read for the data type; none
    // for no list, an empty one, or one with any element that cannot be read.
    static std::shared_ptr<NQDomainEnumValues> domainEnumValuesWithMetadata(const NQValue& metadata,
                                                                            NQDataType dataType);

    std::size_t count() const { return _enumValues.size(); }
    const std::vector<std::shared_ptr<NQDomainEnumValue>>& allEnumValues() const { return _enumValues; }

    // The translated description of the first element holding the value.
    std::optional<std::string> descriptionForEnumValue(const NQValue& value) const;
    std::size_t indexOfEnumValue(const NQValue& value) const;
    // Compared with the translated descriptions, exactly.
    std::size_t indexOfEnumDescription(std::string_view description) const;
    // None when the position is negative or not below count().
    std::shared_ptr<NQDomainEnumValue> domainEnumValueAtIndex(int64_t index) const;
    std::shared_ptr<NQDomainEnumValue> domainEnumValueAtNQIndex(const NQValue& nqIndex) const;

    std::shared_ptr<NQMutableDomainEnumValues> mutableCopy() const;

    std::string description() const override;

    // "enumValues.nq", a list of enumerated values (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

    // The 0-based position of a 1-based one; none when it reads as no integer, is below 1 or beyond count().
    std::optional<std::size_t> indexFromNQIndex(const NQValue& nqIndex) const;

protected:
    std::vector<std::shared_ptr<NQDomainEnumValue>> _enumValues;
};
