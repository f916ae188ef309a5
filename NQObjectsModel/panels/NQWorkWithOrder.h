#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQEntityListOrder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQReadContext;
class NQWorkWithOrderField;

// One named order of a data provider: its fields in order and whether the
// list shows an alphabetic index. Not grouped (NQWorkWithGroupedOrder is).
class NQWorkWithOrder : public NQNamedElement, public NQEntityListOrder {
public:
    NQ_OBJECT_CLASS(NQWorkWithOrder)

    using Fields = std::vector<std::shared_ptr<NQWorkWithOrderField>>;

    // The empty object that an archive fills.
    NQWorkWithOrder() = default;
    NQWorkWithOrder(std::optional<std::string> name, Fields fields, bool alphaIndexer);

    // An order from its metadata ("@name", "attribute", "@GroupBy",
    // "@EnableAlphaIndexer", and for a grouped order "@descriptionAttribute"
    // and "@groupByUpTo"), resolving names against the data item's elements
    // (possibly none): a grouped order when "@GroupBy" says so.
    static NQResult<std::shared_ptr<NQWorkWithOrder>>
    workWithOrderFromMetadata(NQReadContext& context, const NQValue& metadata,
                              const NQDataElementsByName* dataElementsByName);

    const Fields& fields() const { return _fields; }
    bool alphaIndexerEnabled() const { return _alphaIndexerEnabled; }

    std::vector<std::shared_ptr<NQEntityListOrderField>> entityListOrderFields() const override;
    bool entityListOrderGroupBy() const override { return false; }
    uint64_t entityListOrderGroupByUpToFieldIndex() const override { return NQWorkWithOrderNotFoundIndex; }
    std::shared_ptr<NQEntityDataFieldDescriptor> entityListOrderGroupByDescriptionField() const override {
        return nullptr;
    }
    bool entityListOrderAlphaIndexerEnabled() const override { return _alphaIndexerEnabled; }
    std::optional<std::string> entityListOrderName() const override { return name(); }

    // "fields.nq" (required, read before the base's fields), the base's
    // fields and "alphaIndexerEnable.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Fields _fields;
    bool _alphaIndexerEnabled = false;
};
