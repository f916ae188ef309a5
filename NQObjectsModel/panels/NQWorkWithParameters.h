#pragma once

#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/datatypes/NQEntityDataKeyDescriptor.h"
#include "NQObjectsModel/datatypes/NQParametersDescriptor.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

class NQWorkWithParameter;

// The parameters of a panel, section or data provider, in declaration order;
// every parameter counts as a key field. The lookup table is built on the
// first lookup, once, from any thread.
class NQWorkWithParameters : public NQModelObjectChild,
                             public NQParametersDescriptor,
                             public NQEntityDataKeyDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithParameters)

    using Parameters = std::vector<std::shared_ptr<NQWorkWithParameter>>;

    NQWorkWithParameters() = default;
    // The list, parent of its parameters.
    static std::shared_ptr<NQWorkWithParameters> make(Parameters parameters);
    explicit NQWorkWithParameters(Parameters parameters);

    const Parameters& parameters() const { return _parameters; }
    // By field name (of two of one name, the later); none while there are no parameters.
    const std::optional<NQDataElementsByName>& parametersByFieldName() const;

    std::shared_ptr<NQEntityDataFieldDescriptor>
    entityDataFieldDescriptorForName(std::string_view name) const override;
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataFieldDescriptors() const override;
    std::shared_ptr<NQParameterDescriptor>
    parameterDescriptorForFieldName(std::string_view name) const override;
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
    entityDataKeyFieldsDescriptors() const override {
        return entityDataFieldDescriptors();
    }
    std::shared_ptr<NQEntityDataKeyDescriptor> parentEntityDataKeyDescriptor() const override {
        return nullptr;
    }

    // The base's fields and "parameters.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Parameters _parameters;
    // Made on the first lookup: most lists of a model are never searched,
    // and keep a pointer instead of an empty table.
    mutable std::once_flag _parametersByFieldNameOnce;
    mutable std::unique_ptr<const std::optional<NQDataElementsByName>> _parametersByFieldName;
};
