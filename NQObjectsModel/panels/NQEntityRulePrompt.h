#pragma once

#include "NQFoundation/net/NQURL.h"

#include <memory>
#include <optional>
#include <string>

class NQActionParametersDescriptor;

// A prompt rule as the runtime reads it: the control of the panel that the
// prompt fills, the object called to fill it and its parameters, and the
// service called afterwards with its inputs and outputs.
class NQEntityRulePrompt {
public:
    virtual ~NQEntityRulePrompt() = default;

    virtual std::optional<std::string> entityRulePromptCallObjectName() const = 0;
    // The called object's type identifier.
    virtual std::optional<std::string> entityRulePromptCallObjectType() const = 0;
    virtual std::shared_ptr<NQActionParametersDescriptor> entityRulePromptParameters() const = 0;
    virtual std::optional<std::string> entityRulePromptControlName() const = 0;
    // The service as the metadata names it.
    virtual std::optional<std::string> entityRulePromptAfterServiceURI() const = 0;
    virtual std::shared_ptr<NQActionParametersDescriptor>
    entityRulePromptAfterServiceInputParameters() const = 0;
    virtual std::shared_ptr<NQActionParametersDescriptor>
    entityRulePromptAfterServiceOutputParameters() const = 0;

    // The service's URL on the current application's server: each piece of
    // the service's path between "/" one percent-encoded segment, under the
    // server base URL; none without a service or a current server, and for
    // a path that would leave the server base URL.
    virtual std::optional<NQURL> entityRulePromptAfterServiceURL() const;
};
