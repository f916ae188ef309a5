/*
 * Indexes a set's field descriptors by name and finds the one that a value text refers to. Lookups
 * of variables first strip the member path and the leading "&", so the dictionary must hold
 * variables under their bare names.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/datatypes/NQEntityDataDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

namespace {

// A null dictionary is treated like one without the name.
std::shared_ptr<NQEntityDataFieldDescriptor> lookUp(const NQDataElementsByName* dataElementsByName,
                                                    std::string_view name) {
    if (!dataElementsByName) {
        return nullptr;
    }
    auto found = dataElementsByName->find(name);
    return found == dataElementsByName->end() ? nullptr : found->second;
}

} // namespace

std::optional<NQDataElementsByName>
NQEntityHelper::newDictionaryWithFieldDescriptorsByName(const NQEntityDataDescriptor& descriptor) {
    auto descriptors = descriptor.entityDataFieldDescriptors();
    if (descriptors.empty()) {
        return std::nullopt;
    }
    NQDataElementsByName byName;
    for (auto& fieldDescriptor : descriptors) {
        if (fieldDescriptor) {
            // std::move is only a cast here, so the name is read while the pointer still holds its
            // object. Null entries are skipped; a set holding nothing else gives an empty
            // dictionary, not none.
            byName.insert_or_assign(fieldDescriptor->entityDataFieldName(), std::move(fieldDescriptor));
        }
    }
    return byName;
}

NQResult<std::shared_ptr<NQEntityDataFieldDescriptor>>
NQEntityHelper::dataFieldDescriptorFromValueExpression(const std::optional<std::string>& valueExpression,
                                                       const NQDataElementsByName* dataElementsByName) {
    switch (NQActionParameter::actionParameterTypeFromValueExpression(valueExpression)) {
    case NQActionParameterType::Attribute:
        // An absent attribute is a success with a null descriptor, whereas an absent variable
        // below is a failure; callers must check for both.
        return lookUp(dataElementsByName, *valueExpression);
    case NQActionParameterType::Variable: {
        // "&Customer.Address.City" is cut to "&Customer" and looked up as "Customer". Without a
        // "." the whole text is kept, as substr accepts npos as a length.
        const std::string_view variable =
            std::string_view(*valueExpression).substr(0, valueExpression->find('.'));
        if (auto descriptor = lookUp(dataElementsByName, normalizedFieldNameFromFieldName(variable))) {
            return descriptor;
        }
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Could not find definition for variable '" + *valueExpression + "'"));
    }
    default:
        return std::shared_ptr<NQEntityDataFieldDescriptor>();
    }
}

// Only the first "&" goes: "&&Name" becomes "&Name".
std::string NQEntityHelper::normalizedFieldNameFromFieldName(std::string_view fieldName) {
    return std::string(fieldName.starts_with('&') ? fieldName.substr(1) : fieldName);
}

std::string NQEntityHelper::lowercaseNormalizedFieldNameFromFieldName(std::string_view fieldName) {
    return NQString::lowercase(normalizedFieldNameFromFieldName(fieldName));
}
