#pragma once

#include "NQObjectsModel/actions/NQActionType.h"
#include "NQObjectsModel/actions/NQEventType.h"
#include "NQObjectsModel/model/NQNamedElement.h"

#include <memory>
#include <optional>
#include <string>

class NQActionDescriptor;
class NQActionParametersDescriptor;

// An event of a panel, a section or a menu: a named trigger with the tree of
// actions it runs. Made with create(), which gives the root action its link
// back to the event; read-only afterwards. A host may derive its own events.
class NQEventDescriptor : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQEventDescriptor)

    // The empty event an archive fills (or a subclass names).
    explicit NQEventDescriptor(std::optional<std::string> name = std::nullopt);

    static std::shared_ptr<NQEventDescriptor>
    create(std::optional<std::string> name, NQEventType eventType,
           std::shared_ptr<NQActionParametersDescriptor> eventParameters,
           std::shared_ptr<NQActionDescriptor> rootAction,
           NQActionErrorHandlingMode errorHandlingMode = NQActionErrorHandlingMode::Composite);

    virtual std::optional<std::string> eventName() const { return name(); }
    virtual NQEventType eventType() const { return _eventType; }
    // None when the event runs nothing.
    virtual std::shared_ptr<NQActionDescriptor> eventRootActionDescriptor() const { return _rootAction; }
    virtual NQActionErrorHandlingMode eventActionErrorHandlingMode() const { return _errorHandlingMode; }
    // The parameters the event itself receives, or none.
    virtual std::shared_ptr<NQActionParametersDescriptor> eventActionParametersDescriptor() const {
        return _parameters;
    }

    std::string description() const override;

    // "eventType.nq", "evrootactiondesc.nq", "evparameters.nq", "evErrMode.nq";
    // decoding refuses codes outside their enumerations.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQEventType _eventType = NQEventType::Plain;
    std::shared_ptr<NQActionParametersDescriptor> _parameters;
    std::shared_ptr<NQActionDescriptor> _rootAction;
    NQActionErrorHandlingMode _errorHandlingMode = NQActionErrorHandlingMode::Composite;
};
