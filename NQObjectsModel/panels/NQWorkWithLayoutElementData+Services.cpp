// The dynamic-data services a data field's custom properties name: a
// lookup, a suggest, a hide code and its reverse, each given by a service
// string and the comma-separated names of its inputs.

#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/panels/NQDynamicControlService.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementData.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

namespace {

// A property's text; none when the property has no value.
std::optional<std::string> propertyText(const NQCodingPropertiesObject& properties, std::string_view key) {
    // The null test comes first so that a property without a value gives none, whatever the text
    // conversion would make of it. The callers use that none to decide whether a service exists.
    const NQValue& value = properties.getPropertyValue(key);
    return value.isNull() ? std::nullopt : NQUtilities::stringFromObject(value);
}

// The names of a comma-separated list; none without the property or with an empty one.
std::vector<std::string> inputNames(const NQCodingPropertiesObject& properties, std::string_view key) {
    std::vector<std::string> names;
    const std::optional<std::string> list = propertyText(properties, key);
    if (!list || list->empty()) {
        return names;
    }
    // The view points into the local list, so each name is copied into the result. Names are
    // neither trimmed nor filtered: "A, B" gives "A" and " B", and "A,,B" gives three names with
    // an empty one in the middle.
    std::string_view rest = *list;
    for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        names.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    // The text after the last comma is added here, which is also how a list with no comma yields
    // its single name.
    names.emplace_back(rest);
    return names;
}

std::string missingPropertyMessage(std::string_view service, std::string_view controlName,
                                   std::string_view key) {
    return "Control '" + std::string(controlName) + "' has " + std::string(service) + " but is missing '" +
           std::string(key) + "' property";
}

} // namespace

NQResult<NQWorkWithLayoutElementData::ServiceParameters>
NQWorkWithLayoutElementData::serviceParametersFromInputNames(const std::vector<std::string>& inputNames,
                                                             const NQDataElementsByName* dataElementsByName,
                                                             std::string_view controlName) {
    // Parameters keep the order of the names, and the first name that fails ends the loop with its
    // error. The errors made here carry no reading position; readServices adds it.
    ServiceParameters parameters;
    for (const std::string& name : inputNames) {
        const std::shared_ptr<NQEntityDataFieldDescriptor> descriptor =
            NQ_TRY(NQEntityHelper::dataFieldDescriptorFromValueExpression(name, dataElementsByName));
        std::shared_ptr<NQActionParameter> parameter =
            NQActionParameter::actionParameterValueExpression(name, descriptor, name);
        if (!parameter) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                "Control '" + std::string(controlName) + "' has unknown service input parameter '" + name +
                "'"));
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

std::optional<NQError> NQWorkWithLayoutElementData::readServices(NQReadContext& reading,
                                                                 const Context* context) {
    // The custom properties are dereferenced without a test, so they must be set before this
    // method runs. The element's name must be set as well, since it becomes the name of each
    // service.
    const NQCodingPropertiesObject& properties = *_customProperties;
    const NQDataElementsByName* dataElements = context ? &context->dataElementsByName() : nullptr;
    // The service of that key, when the properties name one, with its inputs.
    const auto service =
        [&](std::string_view key,
            std::vector<std::string> inputs) -> NQResult<std::shared_ptr<NQDynamicControlService>> {
        NQResult<ServiceParameters> parameters =
            serviceParametersFromInputNames(inputs, dataElements, layoutElementControlName());
        // Handled by hand and not with NQ_TRY, so that the error gets its position in the metadata
        // before it is passed on.
        if (!parameters) {
            return NQFailure(reading.located(std::move(parameters.error())));
        }
        std::string_view serviceName = _dataElement;
        if (serviceName.starts_with('&')) {
            serviceName.remove_prefix(1);
        }
        // The property is dereferenced directly. Callers must have found a value under that key
        // first, as each of the four branches below does.
        return std::make_shared<NQDynamicControlService>(
            std::string(serviceName), *propertyText(properties, key), std::move(*parameters));
    };
    // The inputs of a service whose first input is the value of another property.
    const auto inputsLedBy = [&](std::string_view inputsKey, std::string_view serviceDescription,
                                 std::string_view itemKey) -> NQResult<std::vector<std::string>> {
        // With the inputs "A,B" and an item property of "CustomerName", the result is
        // "CustomerName" and "B": the item takes the place of the first input and is not put in
        // front of it.
        std::vector<std::string> inputs = inputNames(properties, inputsKey);
        std::optional<std::string> item = propertyText(properties, itemKey);
        // The item property is required even when the input list is empty, since this test comes
        // before the list is looked at.
        if (!item) {
            return NQFailure(reading.located(NQError::defaultNQErrorWithDeveloperDescription(
                missingPropertyMessage(serviceDescription, layoutElementControlName(), itemKey))));
        }
        // A service without inputs takes none, not the item.
        if (!inputs.empty()) {
            inputs.front() = std::move(*item);
        }
        return inputs;
    };

    if (propertyText(properties, "@service")) {
        _service = NQ_TRY(service("@service", inputNames(properties, "@serviceInputs")));
    }
    const std::optional<std::string> inputType = propertyText(properties, "@InputType");
    if (propertyText(properties, "@service_sg")) {
        // A suggest works on the item values when the input type is exactly "Values"; another text
        // or no input type selects the descriptions.
        const std::string_view itemKey =
            inputType == "Values" ? "@ControlItemValues" : "@ControlItemDescription";
        // The inner NQ_TRY runs first, so a missing item property is reported before an unknown
        // input.
        _serviceSuggest =
            NQ_TRY(service("@service_sg", NQ_TRY(inputsLedBy("@service_sgInputs", "Suggest", itemKey))));
    }
    // Hide code applies to description input, which is also assumed when no input type is given.
    // With the input type "Values" the service stays unset even if "@service_hc" names one, and
    // its item property is not asked for.
    if (propertyText(properties, "@service_hc") &&
        (!inputType || NQString::equalsIgnoringCase(*inputType, "descriptions"))) {
        _serviceHideCode = NQ_TRY(service(
            "@service_hc", NQ_TRY(inputsLedBy("@service_hcInputs", "Hide Code", "@ControlItemDescription"))));
    }
    // The reverse service uses its inputs as listed, with no item put in the first place, and does
    // not depend on the input type.
    if (propertyText(properties, "@service_hc_rev")) {
        _serviceHideCodeReverse =
            NQ_TRY(service("@service_hc_rev", inputNames(properties, "@service_hc_revInputs")));
    }
    return std::nullopt;
}
