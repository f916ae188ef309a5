/*
 * Reads the variables, attributes and parameters that panel metadata declares, and builds the
 * tables by name that bindings are resolved against. Variables have to be read and entered first,
 * because a parameter written with a leading '&' is looked up among them and takes over the typed
 * information of the variable found. Other parameters are checked against the attribute table of
 * the read context. Wrong metadata gives a failure tied to the entry concerned, and no partial
 * list is returned.
 */
#include "NQObjectsModel/panels/NQWorkWithElementReaders.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/enums/NQParameterKind.h"
#include "NQFoundation/services/NQLog.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"

#include <string_view>
#include <utility>

namespace {

NQResult<std::shared_ptr<NQWorkWithDataElementVariable>> variableFrom(NQReadContext& context,
                                                                      const NQValue& entry) {
    if (!entry.isDictionary()) {
        return NQFailure(context.error(entry, "Expected variable's metadata to be a JSON object."));
    }
    // None stands for a data type that cannot be determined. This is logged with the whole entry
    // and also returned as a failure, so one such variable fails the entire list.
    std::shared_ptr<NQTypedObjectInfo> info = NQTypedObjectInfo::typedObjectInfoFromMetadata(entry);
    if (!info) {
        NQLog::logMessage(
            NQLog::messageWithFormat("Unknown datatype reading variable information from metadata: %@",
                                     {entry.description()}),
            0, 3, true);
        return NQFailure(context.error(entry, "Unknown datatype reading variable information"));
    }
    return NQWorkWithDataElementVariable::make(std::move(info));
}

NQResult<std::shared_ptr<NQWorkWithDataElementAttribute>> attributeFrom(NQReadContext& context,
                                                                        const NQValue& entry) {
    if (!entry.isDictionary()) {
        return NQFailure(context.error(entry, "Expected attribute's metadata to be a JSON object."));
    }
    // The name is parsed as an attribute name, and an entry that gives none is refused: a data
    // element made here always has a name. The description and the key flag are optional; a
    // missing flag means the attribute is not a key.
    std::optional<std::string> name =
        NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierAttribute, entry["@attribute"]);
    if (!name) {
        return NQFailure(context.error(entry, "Invalid attribute name in metadata."));
    }
    return std::make_shared<NQWorkWithDataElementAttribute>(
        std::move(name), NQUtilities::nonEmptyStringFromObject(entry["@description"]),
        NQUtilities::boolFromValue(entry["@isKey"], false));
}

// An absent or empty accessor means the parameter goes both in and out; any other text is left to
// NQParameterKindFromString.
NQParameterKind parameterKindFrom(const NQValue& accessor) {
    std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(accessor);
    return text ? NQParameterKindFromString(*text) : NQParameterKind::InOut;
}

} // namespace

NQResult<NQWorkWithElementReaders::Variables>
NQWorkWithElementReaders::workWithVariablesFromMetadata(NQReadContext& context, const NQValue& metadata) {
    return readEntries<NQWorkWithDataElementVariable>(
        context, metadata, [&](const NQValue& entry) { return variableFrom(context, entry); });
}

NQResult<std::optional<NQWorkWithElementReaders::VariablesByName>>
NQWorkWithElementReaders::workWithVariablesByNameFromMetadata(NQReadContext& context,
                                                              const NQValue& metadata) {
    std::optional<VariablesByName> variablesByName;
    // The table stays none when the metadata declares no variables, as addVariables creates it
    // only for a list that has some.
    addVariables(variablesByName, NQ_TRY(workWithVariablesFromMetadata(context, metadata)));
    return variablesByName;
}

void NQWorkWithElementReaders::addVariables(std::optional<VariablesByName>& variablesByName,
                                            const Variables& variables) {
    // Returning early keeps a table that is none from becoming an empty one, a difference that
    // callers pass on as a null or non-null pointer.
    if (variables.empty()) {
        return;
    }
    if (!variablesByName) {
        variablesByName.emplace();
    }
    for (const auto& variable : variables) {
        // A later variable replaces an earlier one of the same name: adding a and b to a table
        // that has a leaves the new a and b. Variables without a name share the empty string as
        // key, so the last of them stays.
        variablesByName->insert_or_assign(variable->name().value_or(std::string()), variable);
    }
}

// Widens the values from variables to general data elements. The objects are shared and not
// copied, and plain emplace is enough because the names in the source table are already distinct.
NQDataElementsByName NQWorkWithElementReaders::dataElementsByName(const VariablesByName& variablesByName) {
    NQDataElementsByName elements;
    for (const auto& [name, variable] : variablesByName) {
        elements.emplace(name, variable);
    }
    return elements;
}

NQResult<NQWorkWithElementReaders::Attributes>
NQWorkWithElementReaders::workWithAttributesFromMetadata(NQReadContext& context, const NQValue& metadata) {
    return readEntries<NQWorkWithDataElementAttribute>(
        context, metadata, [&](const NQValue& entry) { return attributeFrom(context, entry); });
}

NQResult<std::shared_ptr<NQWorkWithParameter>>
NQWorkWithElementReaders::workWithParamenterFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                         const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected Parameter's metadata to be a JSON object."));
    }
    // Without "@value", "@name" is what the parameter is bound to, and it has no own name.
    const bool hasValue = metadata.contains("@value");
    // With "@name" P and "@value" &X, the parameter is called P and bound to variable X. With
    // "@name" &X alone, it is bound to X and has no name of its own.
    const NQValue& value = hasValue ? metadata["@value"] : metadata["@name"];
    std::optional<std::string> paramName;
    if (hasValue && metadata["@name"].isString()) {
        paramName = std::string(metadata["@name"].stringView());
    }
    // What the parameter is bound to must be a non-empty string; a "@value" that is present but
    // empty fails here and does not fall back to "@name".
    if (!value.isString() || value.stringView().empty()) {
        return NQFailure(context.error(metadata, "Invalid parameter name in metadata."));
    }
    const std::string_view boundTo = value.stringView();
    // A parameter that does not say otherwise accepts null.
    const bool nullValue = NQUtilities::boolFromValue(metadata["@null"], true);
    const NQParameterKind kind = parameterKindFrom(metadata["@accessor"]);

    if (boundTo.starts_with('&')) {
        const std::string_view variableName = boundTo.substr(1);
        std::shared_ptr<NQWorkWithDataElementVariable> variable;
        // Three cases leave the variable unset and end in the same error: no table at all, no
        // entry of that name, and an entry that is a data element of another class, since the
        // table may also hold attributes.
        if (dataElementsByName) {
            if (auto found = dataElementsByName->find(variableName); found != dataElementsByName->end()) {
                variable = std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(found->second);
            }
        }
        if (!variable) {
            return NQFailure(context.error(metadata, "Variable '&" + std::string(variableName) +
                                                         "' doesn't have a definition"));
        }
        // The parameter gets the same typed information object as the variable's data element, so
        // the variable's type is not read a second time.
        return NQWorkWithParameterVariable::make(variable->typedObjectInfo(), std::move(paramName), kind,
                                                 nullValue);
    }
    // The table is asked for the name in lower case, but the parameter keeps the spelling of the
    // metadata: "CustomerId" is looked up as "customerid" and stored as "CustomerId". The
    // attributes must already be in the context's tables, or a valid name would be refused.
    if (!context.tables()
             .table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute)
             .contains(NQString::lowercase(boundTo))) {
        return NQFailure(
            context.error(metadata, "Parameter '" + std::string(boundTo) + "' is not a valid attribute"));
    }
    return std::make_shared<NQWorkWithParameterAttribute>(std::string(boundTo), std::move(paramName), kind,
                                                          nullValue);
}

NQResult<std::shared_ptr<NQWorkWithParameters>>
NQWorkWithElementReaders::workWithParamentersFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                          const NQDataElementsByName* dataElementsByName) {
    if (metadata.isNull()) {
        return nullptr;
    }
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected Parameters' metadata to be a JSON object."));
    }
    const NQValue& entries = metadata["parameter"];
    // A missing "parameter" entry means there are no parameters and gives none, whereas an entry
    // that is present but yields no parameter is an error further down.
    if (entries.isAbsent()) {
        return nullptr;
    }
    NQWorkWithParameters::Parameters parameters;
    {
        // The block ends this local's life before the check that follows, so the error about an
        // empty list is raised outside the "parameter" step and concerns the enclosing object.
        auto inEntries = context.at("parameter");
        parameters = NQ_TRY(readEntries<NQWorkWithParameter>(context, entries, [&](const NQValue& entry) {
            return workWithParamenterFromMetadata(context, entry, dataElementsByName);
        }));
    }
    if (parameters.empty()) {
        return NQFailure(context.error(metadata, "Could not find any Parameter in Parameters metadata."));
    }
    return NQWorkWithParameters::make(std::move(parameters));
}
