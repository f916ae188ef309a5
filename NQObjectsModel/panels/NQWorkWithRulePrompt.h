#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/panels/NQEntityRulePrompt.h"
#include "NQObjectsModel/panels/NQWorkWithRule.h"

#include <memory>
#include <optional>
#include <string>

class NQReadContext;
class NQValue;

// A prompt rule (rule type 0): a control of the panel is filled by calling
// another object, optionally followed by a service call.
class NQWorkWithRulePrompt : public NQWorkWithRule, public NQEntityRulePrompt {
public:
    NQ_OBJECT_CLASS(NQWorkWithRulePrompt)

    using Parameters = std::shared_ptr<NQActionParametersDescriptor>;

    uint8_t ruleType() const override { return 0; }

    // "@call" split into the called object's type and name, "@control",
    // "parameters" and, when "afterService" is a dictionary, its "@service",
    // "inputs" and "outputs". Texts that are not strings count as absent, as
    // do parameter lists that are absent or null. Errors: a bare model error
    // for metadata that is no dictionary, and those of the parameter lists.
    static NQResult<std::shared_ptr<NQWorkWithRulePrompt>>
    workWithRulePromptFromMetadata(const NQValue& metadata, const NQDataElementsByName* dataElementsByName);
    static NQResult<std::shared_ptr<NQWorkWithRulePrompt>>
    workWithRulePromptFromMetadata(NQReadContext& context, const NQValue& metadata);

    std::optional<std::string> entityRulePromptCallObjectName() const override { return _callObjectName; }
    void setEntityRulePromptCallObjectName(std::optional<std::string> name) {
        _callObjectName = std::move(name);
    }
    std::optional<std::string> entityRulePromptCallObjectType() const override { return _callObjectType; }
    void setEntityRulePromptCallObjectType(std::optional<std::string> type) {
        _callObjectType = std::move(type);
    }
    Parameters entityRulePromptParameters() const override { return _parameters; }
    void setEntityRulePromptParameters(Parameters parameters) { _parameters = std::move(parameters); }
    std::optional<std::string> entityRulePromptControlName() const override { return _controlName; }
    void setEntityRulePromptControlName(std::optional<std::string> name) { _controlName = std::move(name); }
    std::optional<std::string> entityRulePromptAfterServiceURI() const override { return _afterServiceURI; }
    void setEntityRulePromptAfterServiceURI(std::optional<std::string> uri) {
        _afterServiceURI = std::move(uri);
    }
    Parameters entityRulePromptAfterServiceInputParameters() const override { return _afterServiceInputs; }
    void setEntityRulePromptAfterServiceInputParameters(Parameters inputs) {
        _afterServiceInputs = std::move(inputs);
    }
    Parameters entityRulePromptAfterServiceOutputParameters() const override { return _afterServiceOutputs; }
    void setEntityRulePromptAfterServiceOutputParameters(Parameters outputs) {
        _afterServiceOutputs = std::move(outputs);
    }

    std::string description() const override;

    // "objectName.nq", "objectType.nq", "params.nq", "controlName.nq",
    // "afterService.uri.nq", "afterService.in.nq", "afterService.out.nq", all optional.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _callObjectName;
    std::optional<std::string> _callObjectType;
    Parameters _parameters;
    std::optional<std::string> _controlName;
    std::optional<std::string> _afterServiceURI;
    Parameters _afterServiceInputs;
    Parameters _afterServiceOutputs;
};
