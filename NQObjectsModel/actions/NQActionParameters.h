#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQActionParametersDescriptor.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <memory>
#include <string_view>
#include <vector>

class NQActionParameter;
class NQReadContext;
class NQModelObject;
class NQValue;

// The ordered parameters of an action, event, rule prompt, element or
// expression. Never changes after it is made.
class NQActionParameters : public NQObject, public NQCoding, public NQActionParametersDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionParameters)

    // No parameters.
    NQActionParameters() = default;
    explicit NQActionParameters(std::vector<std::shared_ptr<NQActionParameter>> parameters);

    const std::vector<std::shared_ptr<NQActionParameter>>& parameters() const { return _parameters; }
    std::vector<std::shared_ptr<NQActionParameterDescriptor>> actionParametersDescriptors() const override;

    // The list of a dictionary that holds one under "parameter" (one
    // parameter object or an array of them), in metadata order, with field
    // names resolved against the data elements. None, without an error, when
    // there is no "parameter"; "Action parameters invalid metadata." for no
    // dictionary, "Action parameters has 0 parameters." for an empty list;
    // the first parameter that fails ends the reading with its error. Errors
    // say where in the metadata they were met.
    static NQResult<std::shared_ptr<NQActionParameters>>
    actionParametersFromMetadata(const NQValue& metadata, const NQDataElementsByName* dataElementsByName);
    static NQResult<std::shared_ptr<NQActionParameters>>
    actionParametersFromMetadata(NQReadContext& context, const NQValue& metadata);
    // One parameter object: an expression parameter when it holds the
    // expression key (read by the expression factory), else the value text
    // of "@value" (or of "@name" when there is no "@value"), classified and
    // resolved against the data elements. "@name" beside a value or an
    // expression names the called object's parameter. Errors: "Action
    // parameter invalid metadata." (no dictionary, or a text that makes no
    // parameter), "Action parameter invalid value expression." (no text), and
    // those of the expression factory and of the data-element lookup.
    static NQResult<std::shared_ptr<NQActionParameter>>
    actionParameterFromMetadata(const NQValue& metadata, std::string_view expressionElementName,
                                const NQDataElementsByName* dataElementsByName);
    static NQResult<std::shared_ptr<NQActionParameter>>
    actionParameterFromMetadata(NQReadContext& context, const NQValue& metadata,
                                std::string_view expressionElementName);

    // Makes the owner of the list the parent model object of the expression of
    // each expression parameter, so that the trees find their knowledge base.
    void assignParentModelObjectToExpressions(const std::shared_ptr<NQModelObject>& parent) const;

    std::string description() const override;

    // "parameters.nq": the list; decoding gives no object when it is missing
    // or not a list of parameters.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::vector<std::shared_ptr<NQActionParameter>> _parameters;
};
