/*
 * Describes a call of one method on a named external object, with an optional return value, an
 * optional expression for it and an event flag. The base class keeps the object name, parameters
 * and component actions; this class adds the rest and has no setters, so its values come from the
 * constructor or from decoding.
 */
#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionExternalObjectDescriptor.h"

#include <memory>
#include <optional>
#include <string>

// A call of a method of an external object (one the application declares,
// or one of the built-in objects the short forms of metadata call).
class NQActionCallExternalObjectDescriptor : public NQActionCallObjectDescriptorBase,
                                             public virtual NQActionExternalObjectDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionCallExternalObjectDescriptor)

    NQActionCallExternalObjectDescriptor() = default;
    NQActionCallExternalObjectDescriptor(std::string callObjectName,
                                         std::shared_ptr<NQActionParametersDescriptor> parameters,
                                         Actions componentActions, std::string externalObjectMethod,
                                         std::optional<std::string> returnValue = std::nullopt,
                                         std::shared_ptr<NQExpression> returnValueExpression = nullptr,
                                         bool isEvent = false);

    NQActionCallObjectType actionCallObjectType() const override {
        return NQActionCallObjectType::ExternalObject;
    }
    // Returns a reference to the member, valid only as long as the descriptor lives; a later
    // decode changes the text behind it.
    const std::string& actionExternalObjectMethod() const override { return _method; }
    // Test for a value before use: nullopt means none was given, which differs from an empty text.
    const std::optional<std::string>& actionExternalObjectReturnValue() const override {
        return _returnValue;
    }
    // Null when the call has no such expression.
    std::shared_ptr<NQExpression> actionExternalObjectReturnValueExpression() const override {
        return _returnValueExpression;
    }
    bool actionExternalObjectIsEvent() const override { return _isEvent; }

    std::string description() const override;

    // "externalObjMethod.nq" (required), "externalObjReturnValue.nq",
    // "externalObjRetValExp.nq", "externalObjIsEvent.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Empty after default construction, until initWithCoder fills it.
    std::string _method;
    std::optional<std::string> _returnValue;
    std::shared_ptr<NQExpression> _returnValueExpression;
    bool _isEvent = false;
};
