#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/panels/NQEntityListFilterSearchField.h"
#include "NQObjectsModel/panels/NQNamedFieldDescriptor.h"

#include <memory>

class NQReadContext;
class NQWorkWithFilterSearchField;

// One field a search looks in, with its description, bound to an attribute
// or a variable (the subclasses).
class NQWorkWithFilterSearchField
    : public NQNamedFieldDescriptor<NQWorkWithFilterSearchField, NQDescriptionElement>,
      public NQEntityListFilterSearchField {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterSearchField)

    using NQNamedFieldDescriptor::NQNamedFieldDescriptor;

    // A search field from its metadata ("@attribute", "@description"),
    // resolving a variable against the data item's elements (possibly none).
    static NQResult<std::shared_ptr<NQWorkWithFilterSearchField>>
    workWithFilterSearchFieldFromMetadata(NQReadContext& context, const NQValue& metadata,
                                          const NQDataElementsByName* dataElementsByName);

    std::optional<std::string> entityListFilterSearchFieldDescription() const override { return desc(); }

    // No object without a name or a description.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;
};
