#pragma once

#include "NQObjectsModel/actions/NQExpressionWithParameters.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <memory>
#include <string>

class NQActionParameters;

// A node with an ordered list of action parameters: a function or method
// call, an object reference or link, a collection literal. The parameters may
// be further expression trees, of which this node is the parent.
class NQWorkWithExpressionWithParameters : public NQWorkWithExpression,
                                           public virtual NQExpressionWithParameters {
public:
    NQ_OBJECT_CLASS(NQWorkWithExpressionWithParameters)

    const std::shared_ptr<NQActionParameters>& parameters() const { return _parameters; }
    std::shared_ptr<NQActionParametersDescriptor> expressionParameters() const override;

    // The list of the dictionary under "parameters" (else under "Parameters"
    // when there is no "parameters" key), read as action parameters; none
    // for any other value or no value.
    virtual NQResult<std::shared_ptr<NQActionParameters>> parseExpressionParameters(NQReadContext& context,
                                                                                    const NQValue& element);

    // The parameters, then the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The parameters joined with ", ", each by the name of the called
    // object's parameter it goes to, else by its description.
    std::string description() const override;

    // The base's keys and "ParametersKey.nq": the list, or nothing; decoding
    // gives no object when it holds anything but a parameter list.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The parameters' descriptions joined with ", ".
    std::string parameterDescriptions() const;

private:
    std::shared_ptr<NQActionParameters> _parameters;
};
