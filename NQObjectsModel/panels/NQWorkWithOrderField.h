#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/panels/NQEntityListOrderField.h"
#include "NQObjectsModel/panels/NQNamedFieldDescriptor.h"

#include <memory>

class NQReadContext;
class NQWorkWithOrderField;

// One field of an order, with its description and direction, bound to an
// attribute or a variable (the subclasses).
class NQWorkWithOrderField : public NQNamedFieldDescriptor<NQWorkWithOrderField, NQDescriptionElement>,
                             public NQEntityListOrderField {
public:
    NQ_OBJECT_CLASS(NQWorkWithOrderField)

    explicit NQWorkWithOrderField(std::optional<std::string> name = std::nullopt,
                                  std::optional<std::string> description = std::nullopt,
                                  bool ascending = true);

    // An order field from its metadata ("@attribute", "@description",
    // "@ascending"), resolving a variable against the data item's elements
    // (possibly none).
    static NQResult<std::shared_ptr<NQWorkWithOrderField>>
    workWithOrderFieldFromMetadata(NQReadContext& context, const NQValue& metadata,
                                   const NQDataElementsByName* dataElementsByName);

    bool ascending() const { return _ascending; }

    std::optional<std::string> entityListOrderFieldDescription() const override { return desc(); }
    bool entityListOrderAscending() const override { return _ascending; }

    // The base's fields and "ascending.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool _ascending = true;
};
