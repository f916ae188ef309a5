/*
 * Keeps parameters in order and answers lookups by field name from a table made on demand. Both
 * name lookups go through parametersByFieldName(). The table is built once and not refreshed, so
 * the list must be complete, and any decoding done, before the first lookup.
 */
#include "NQObjectsModel/panels/NQWorkWithParameters.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/panels/NQWorkWithParameter.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithParameters)

namespace {
constexpr std::string_view parametersKey = "parameters.nq";
} // namespace

NQWorkWithParameters::NQWorkWithParameters(Parameters parameters) : _parameters(std::move(parameters)) {}

std::shared_ptr<NQWorkWithParameters> NQWorkWithParameters::make(Parameters parameters) {
    auto list = std::make_shared<NQWorkWithParameters>(std::move(parameters));
    // Done here because the parent is passed as a shared pointer to the finished list; the
    // constructor alone leaves the parameters without it.
    for (const auto& parameter : list->_parameters) {
        parameter->assignParentModelObject(list);
    }
    return list;
}

const std::optional<NQDataElementsByName>& NQWorkWithParameters::parametersByFieldName() const {
    // Threads arriving together wait for one build. If the build throws, the flag stays unset and
    // the next lookup tries again.
    std::call_once(_parametersByFieldNameOnce, [this] {
        _parametersByFieldName = std::make_unique<const std::optional<NQDataElementsByName>>(
            NQEntityHelper::newDictionaryWithFieldDescriptorsByName(*this));
    });
    return *_parametersByFieldName;
}

std::shared_ptr<NQEntityDataFieldDescriptor>
NQWorkWithParameters::entityDataFieldDescriptorForName(std::string_view name) const {
    const auto& byName = parametersByFieldName();
    // An empty list has no table, so every name is unknown.
    if (!byName) {
        return nullptr;
    }
    auto found = byName->find(name);
    return found == byName->end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
NQWorkWithParameters::entityDataFieldDescriptors() const {
    return {_parameters.begin(), _parameters.end()};
}

std::shared_ptr<NQParameterDescriptor>
NQWorkWithParameters::parameterDescriptorForFieldName(std::string_view name) const {
    // The cast passes none through, so an unknown name and a field that is no parameter descriptor
    // both answer none.
    return std::dynamic_pointer_cast<NQParameterDescriptor>(entityDataFieldDescriptorForName(name));
}

void NQWorkWithParameters::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeObjectArray(_parameters, parametersKey);
}

bool NQWorkWithParameters::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    // An archive without the list is refused; the current parameters are replaced only after it
    // has decoded.
    auto parameters = coder.decodeObjectArray<NQWorkWithParameter>(parametersKey);
    if (!parameters) {
        return false;
    }
    _parameters = std::move(*parameters);
    return true;
}
