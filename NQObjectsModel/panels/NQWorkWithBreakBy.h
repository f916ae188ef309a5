#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/panels/NQEntityListBreakBy.h"

#include <memory>
#include <vector>

class NQReadContext;
class NQWorkWithBreakByField;

// How a data provider's list is broken into groups: the fields it breaks on
// (possibly none) and the field that describes a group.
class NQWorkWithBreakBy : public NQObject, public NQCoding, public NQEntityListBreakBy {
public:
    NQ_OBJECT_CLASS(NQWorkWithBreakBy)

    using Fields = std::vector<std::shared_ptr<NQWorkWithBreakByField>>;

    // The empty object that an archive fills.
    NQWorkWithBreakBy() = default;
    NQWorkWithBreakBy(Fields fields, std::shared_ptr<NQWorkWithBreakByField> descriptionField);

    // The break-by of a data item's "breakBy" metadata ("attribute",
    // "@descriptionAttribute"), resolving variables against the item's data
    // elements (possibly none); none, without an error, when the value is
    // absent or JSON null. Its errors are model errors that are not logged.
    static NQResult<std::shared_ptr<NQWorkWithBreakBy>>
    workWithBreakByFromMetadata(NQReadContext& context, const NQValue& metadata,
                                const NQDataElementsByName* dataElementsByName);

    const Fields& fields() const { return _fields; }
    const std::shared_ptr<NQWorkWithBreakByField>& descField() const { return _descField; }

    std::vector<std::shared_ptr<NQEntityListBreakByField>> entityListBreakByFields() const override;
    std::shared_ptr<NQEntityListBreakByField> entityListBreakByDescriptionField() const override;

    std::string description() const override;

    // "fields.nq" (required) and "descField.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Fields _fields;
    std::shared_ptr<NQWorkWithBreakByField> _descField;
};
