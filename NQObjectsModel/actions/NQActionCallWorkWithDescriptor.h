#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionWorkWithDescriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A call of a panel: a work-with object or a stand-alone panel.
class NQActionCallWorkWithDescriptor : public NQActionCallObjectDescriptorBase,
                                       public virtual NQActionWorkWithDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionCallWorkWithDescriptor)

    // No component, View (1), no self edit, no variable.
    NQActionCallWorkWithDescriptor() = default;
    NQActionCallWorkWithDescriptor(std::string callObjectName,
                                   std::shared_ptr<NQActionParametersDescriptor> parameters,
                                   Actions componentActions,
                                   std::optional<std::string> workWithComponent = std::nullopt,
                                   uint8_t callMode = 1, bool selfEdit = false,
                                   std::shared_ptr<NQEntityDataFieldDescriptor> bcVariable = nullptr);

    NQActionCallObjectType actionCallObjectType() const override { return NQActionCallObjectType::WorkWith; }
    uint8_t actionCallMode() const override { return _callMode; }
    const std::optional<std::string>& actionWWComponent() const override { return _workWithComponent; }
    bool actionSelfEdit() const override { return _selfEdit; }
    std::shared_ptr<NQEntityDataFieldDescriptor> actionBcVariable() const override { return _bcVariable; }

    // "wwComponent.nq", "callMode.nq", "selfEdit.nq", "bcVar.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _workWithComponent;
    uint8_t _callMode = 1;
    bool _selfEdit = false;
    std::shared_ptr<NQEntityDataFieldDescriptor> _bcVariable;
};
