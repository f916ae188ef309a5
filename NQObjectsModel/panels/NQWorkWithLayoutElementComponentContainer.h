#pragma once

#include "NQObjectsModel/panels/NQLayoutElementComponentContainer.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"

#include <memory>
#include <optional>
#include <string>

class NQActionParameters;

// A component container ("component"): the object "@object" names (a menu,
// a work-with object or a panel; none for no "@object"), the component of it
// "@objectPanel" names, and the parameters it receives. It has no children
// of its own and grows unless "@AutoGrow" says otherwise.
class NQWorkWithLayoutElementComponentContainer : public NQWorkWithLayoutElementContainer,
                                                  public virtual NQLayoutElementComponentContainer {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementComponentContainer)

    static constexpr std::string_view invalidObjectMessage = "Invalid component object: '";

    NQWorkWithLayoutElementComponentContainer() = default;

    // An object of another type, or one that names no type and object, is
    // refused ("Invalid component object: '<object>'" for the control).
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::ComponentContainer; }

    NQObjectType layoutElementComponentObjectType() const override { return _objectType; }
    std::optional<std::string> layoutElementComponentObjectName() const override { return _objectName; }
    std::optional<std::string> layoutElementComponentObjectComponent() const override {
        return _objectComponent;
    }
    std::shared_ptr<NQActionParametersDescriptor> layoutElementComponentParametersDescriptor() const override;
    bool layoutElementAutoGrow() const override { return _autoGrow; }

    // The container's keys, then "autoGrow.nq", "componentObjectType.nq",
    // "componentObjectName.nq", "componentObjectComponent.nq", "parametersDesc.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool _autoGrow = true;
    NQObjectType _objectType = NQObjectType::None;
    std::optional<std::string> _objectName;
    std::optional<std::string> _objectComponent;
    std::shared_ptr<NQActionParameters> _parametersDescriptor;
};
