/*
 * Builds a prompt rule from metadata and carries it through keyed archives. The overload that
 * takes data elements sets up a read context and passes on to the one that parses. Parsing is
 * lenient with texts, where an unusable value becomes none, but strict with parameter lists, where
 * one failure fails the whole prompt. The after-service part is optional and is kept as plain
 * fields of the prompt, not as an object of its own.
 */
#include "NQObjectsModel/panels/NQWorkWithRulePrompt.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithRulePrompt)

namespace {

// Encoding and decoding visit these keys in different orders, which is harmless because each value
// is found by its key. The after-service values lie flat under dotted keys, with no nested object.
constexpr std::string_view callObjectNameKey = "objectName.nq";
constexpr std::string_view callObjectTypeKey = "objectType.nq";
constexpr std::string_view parametersKey = "params.nq";
constexpr std::string_view controlNameKey = "controlName.nq";
constexpr std::string_view afterServiceURIKey = "afterService.uri.nq";
constexpr std::string_view afterServiceInputsKey = "afterService.in.nq";
constexpr std::string_view afterServiceOutputsKey = "afterService.out.nq";

// A parameter list under the key: none when absent or null (a prompt or a
// service may take no parameters).
NQResult<NQWorkWithRulePrompt::Parameters> parametersUnder(NQReadContext& context, const NQValue& metadata,
                                                           std::string_view key) {
    const NQValue& value = metadata[key];
    // Returns an empty pointer as a success, which the caller stores as no parameters.
    if (value.isAbsent() || value.isNull()) {
        return NQWorkWithRulePrompt::Parameters();
    }
    // Keeps the path at the key while the list is read, so that an error inside it names the right
    // member.
    auto inKey = context.at(key);
    return NQWorkWithRulePrompt::Parameters(
        NQ_TRY(NQActionParameters::actionParametersFromMetadata(context, value)));
}

// A text as the metadata gives it; anything but a string counts as absent.
std::optional<std::string> textOf(const NQValue& value) {
    // The view refers to text held elsewhere; the copy made below lets the prompt keep it after
    // the metadata is gone.
    std::optional<std::string_view> text = value.asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The archiver and the descriptions are given the list as an NQObject. The cast leaves none as
// none, but also gives none for a list whose class is not an NQObject, so a new kind of parameter
// list must derive from it to be archived or described.
std::shared_ptr<const NQObject> archived(const NQWorkWithRulePrompt::Parameters& parameters) {
    return std::dynamic_pointer_cast<const NQObject>(parameters);
}

} // namespace

NQResult<std::shared_ptr<NQWorkWithRulePrompt>>
NQWorkWithRulePrompt::workWithRulePromptFromMetadata(const NQValue& metadata,
                                                     const NQDataElementsByName* dataElementsByName) {
    NQReadContext context;
    // Naming the result keeps it alive until the parse below has returned; a temporary would be
    // destroyed at the end of this line.
    auto elements = context.usingDataElements(dataElementsByName);
    return workWithRulePromptFromMetadata(context, metadata);
}

NQResult<std::shared_ptr<NQWorkWithRulePrompt>>
NQWorkWithRulePrompt::workWithRulePromptFromMetadata(NQReadContext& context, const NQValue& metadata) {
    // Only a dictionary can describe a prompt; anything else fails with an error located at the
    // context's current path.
    if (!metadata.isDictionary()) {
        return NQFailure(context.located(NQError(NQModelErrorDomain, 0)));
    }
    auto prompt = std::make_shared<NQWorkWithRulePrompt>();
    // Type and name are set together or not at all: a call that cannot be parsed leaves both none
    // and is not an error.
    if (auto call = NQObjectHelper::parseObjectTypeAndName(metadata["@call"])) {
        prompt->_callObjectType = std::move(call->objectType);
        prompt->_callObjectName = std::move(call->objectName);
    }
    prompt->_controlName = textOf(metadata["@control"]);
    prompt->_parameters = NQ_TRY(parametersUnder(context, metadata, "parameters"));
    // An "afterService" that is absent or not a dictionary is skipped without an error, leaving
    // its service and both lists none.
    if (const NQValue& afterService = metadata["afterService"]; afterService.isDictionary()) {
        // Adds this level to the path before the lists add theirs: a failure in "inputs" is
        // located at "afterService", then "inputs".
        auto inAfterService = context.at("afterService");
        prompt->_afterServiceURI = textOf(afterService["@service"]);
        prompt->_afterServiceInputs = NQ_TRY(parametersUnder(context, afterService, "inputs"));
        prompt->_afterServiceOutputs = NQ_TRY(parametersUnder(context, afterService, "outputs"));
    }
    return prompt;
}

std::string NQWorkWithRulePrompt::description() const {
    return NQWorkWithRule::description() + ":\n\tcallObjectName: " + NQDescriptionText(_callObjectName) +
           "\n\tcallObjectType: " + NQDescriptionText(_callObjectType) +
           "\n\tcontrolName: " + NQDescriptionText(_controlName) +
           "\n\tparameters: " + NQPanelObjectDescription(archived(_parameters)) +
           "\n\tafterServiceURI: " + NQDescriptionText(_afterServiceURI) +
           "\n\tafterServiceInputParameters: " + NQPanelObjectDescription(archived(_afterServiceInputs)) +
           "\n\tafterServiceOutputParameters: " + NQPanelObjectDescription(archived(_afterServiceOutputs));
}

void NQWorkWithRulePrompt::encodeWithCoder(NQKeyedArchiver& coder) const {
    // The base writes nothing at present; calling it, as decoding does too, keeps the two methods
    // matched if it gains fields.
    NQWorkWithRule::encodeWithCoder(coder);
    coder.encodeString(_callObjectName, callObjectNameKey);
    coder.encodeString(_callObjectType, callObjectTypeKey);
    coder.encodeObject(archived(_parameters), parametersKey);
    coder.encodeString(_controlName, controlNameKey);
    coder.encodeString(_afterServiceURI, afterServiceURIKey);
    coder.encodeObject(archived(_afterServiceInputs), afterServiceInputsKey);
    coder.encodeObject(archived(_afterServiceOutputs), afterServiceOutputsKey);
}

bool NQWorkWithRulePrompt::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithRule::initWithCoder(coder)) {
        return false;
    }
    auto callObjectName = NQDecodeNullableString(coder, callObjectNameKey);
    auto callObjectType = NQDecodeNullableString(coder, callObjectTypeKey);
    auto controlName = NQDecodeNullableString(coder, controlNameKey);
    auto afterServiceURI = NQDecodeNullableString(coder, afterServiceURIKey);
    // The lists are asked for by their descriptor type, which is what the members hold, although
    // they were written as plain NQObject pointers.
    auto parameters = NQDecodeOptionalObject<NQActionParametersDescriptor>(coder, parametersKey);
    auto inputs = NQDecodeOptionalObject<NQActionParametersDescriptor>(coder, afterServiceInputsKey);
    auto outputs = NQDecodeOptionalObject<NQActionParametersDescriptor>(coder, afterServiceOutputsKey);
    // Only an empty outer value is a failure. A prompt without an after-service has filled outer
    // values around none and passes, so its absence survives archiving.
    if (!callObjectName || !callObjectType || !controlName || !afterServiceURI || !parameters || !inputs ||
        !outputs) {
        return false;
    }
    // The fields change only after every key has decoded, so a refused archive never leaves a
    // half-filled prompt.
    _callObjectName = std::move(*callObjectName);
    _callObjectType = std::move(*callObjectType);
    _controlName = std::move(*controlName);
    _afterServiceURI = std::move(*afterServiceURI);
    _parameters = std::move(*parameters);
    _afterServiceInputs = std::move(*inputs);
    _afterServiceOutputs = std::move(*outputs);
    return true;
}
