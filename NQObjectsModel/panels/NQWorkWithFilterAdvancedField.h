#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/panels/NQEntityListFilterAdvancedField.h"
#include "NQObjectsModel/panels/NQNamedFieldDescriptor.h"

#include <cstdint>
#include <memory>

class NQReadContext;
class NQWorkWithFilterAdvancedField;

// One field of an advanced filter, with its description: filtered by one
// value (standard) or by a range, and bound to an attribute or a variable
// (the subclasses). This class raises for what only they can answer.
class NQWorkWithFilterAdvancedField
    : public NQNamedFieldDescriptor<NQWorkWithFilterAdvancedField, NQDescriptionElement>,
      public virtual NQEntityListFilterAdvancedField {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedField)

    using NQNamedFieldDescriptor::NQNamedFieldDescriptor;

    // A field from its metadata ("@attribute", "@description", "@type" and
    // the defaults of its kind), resolving a variable against the data item's
    // elements (possibly none); none, without an error, for a "@type" that is
    // neither "Standard" nor "Range".
    static NQResult<std::shared_ptr<NQWorkWithFilterAdvancedField>>
    workWithFilterAdvancedFieldFromMetadata(NQReadContext& context, const NQValue& metadata,
                                            const NQDataElementsByName* dataElementsByName);

    // The kind of field: 0 standard, 1 range.
    virtual uint8_t type() const;

    uint8_t entityListFilterAdvancedFieldType() const override { return type() == 1 ? 1 : 0; }
    std::optional<std::string> entityListFilterAdvancedFieldDescription() const override { return desc(); }

    // No object without a name or a description.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;
};
