#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/panels/NQEntityListFilterAdvanced.h"

#include <memory>
#include <vector>

class NQReadContext;
class NQWorkWithFilterAdvancedField;

// The advanced part of a data provider's filter: its fields, each with its
// default value or range.
class NQWorkWithFilterAdvanced : public NQObject, public NQCoding, public NQEntityListFilterAdvanced {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvanced)

    using Fields = std::vector<std::shared_ptr<NQWorkWithFilterAdvancedField>>;

    // The empty object that an archive fills.
    NQWorkWithFilterAdvanced() = default;
    explicit NQWorkWithFilterAdvanced(Fields fields);

    // The advanced part of a filter's "advanced" metadata ("filterAttribute");
    // none, without an error, when none of its fields is of a known kind.
    static NQResult<std::shared_ptr<NQWorkWithFilterAdvanced>>
    workWithFilterAdvancedFromMetadata(NQReadContext& context, const NQValue& metadata,
                                       const NQDataElementsByName* dataElementsByName);

    const Fields& fields() const { return _fields; }

    std::vector<std::shared_ptr<NQEntityListFilterAdvancedField>>
    entityListFilterAdvancedFields() const override;

    // "fields.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Fields _fields;
};
