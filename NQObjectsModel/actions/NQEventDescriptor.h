#pragma once

#include "NQObjectsModel/actions/NQActionType.h"
#include "NQObjectsModel/actions/NQEventType.h"
#include "NQObjectsModel/model/NQNamedElement.h"

#include <memory>
#include <optional>
#include <string>

class NQActionDescriptor;
class NQActionParametersDescriptor;

// An event, as the host reads it: a named trigger with the tree of actions it runs.
class NQEventDescriptorProtocol {
public:
    virtual ~NQEventDescriptorProtocol() = default;

    virtual std::optional<std::string> eventName() const = 0;
    virtual NQEventType eventType() const = 0;
    // None when the event runs nothing.
    virtual std::shared_ptr<NQActionDescriptor> eventRootActionDescriptor() const = 0;
    virtual NQActionErrorHandlingMode eventActionErrorHandlingMode() const = 0;
    // Optional: the parameters the event itself receives. Not provided: none.
    virtual std::shared_ptr<NQActionParametersDescriptor> eventActionParametersDescriptor() const {
        return nullptr;
    }
};

// An event of a panel, a section or a menu. Made with create(), which gives
// the root action its link back to the event; read-only afterwards.
class NQEventDescriptor : public NQNamedElement, public virtual NQEventDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQEventDescriptor)

    // The empty event an archive fills (or a subclass names).
    explicit NQEventDescriptor(std::optional<std::string> name = std::nullopt);

    static std::shared_ptr<NQEventDescriptor>
    create(std::optional<std::string> name, NQEventType eventType,
           std::shared_ptr<NQActionParametersDescriptor> eventParameters,
           std::shared_ptr<NQActionDescriptor> rootAction,
           NQActionErrorHandlingMode errorHandlingMode = NQActionErrorHandlingMode::Composite);

    std::optional<std::string> eventName() const override { return name(); }
    NQEventType eventType() const override { return _eventType; }
    std::shared_ptr<NQActionDescriptor> eventRootActionDescriptor() const override { return _rootAction; }
    NQActionErrorHandlingMode eventActionErrorHandlingMode() const override { return _errorHandlingMode; }
    std::shared_ptr<NQActionParametersDescriptor> eventActionParametersDescriptor() const override {
        return _parameters;
    }

    std::string description() const override;

    // "eventType.nq", "evrootactiondesc.nq", "evparameters.nq", "evErrMode.nq";
    // decoding refuses codes outside their enumerations.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // The two codes side by side, so that they share one word.
    NQEventType _eventType = NQEventType::Plain;
    NQActionErrorHandlingMode _errorHandlingMode = NQActionErrorHandlingMode::Composite;
    std::shared_ptr<NQActionParametersDescriptor> _parameters;
    std::shared_ptr<NQActionDescriptor> _rootAction;
};
