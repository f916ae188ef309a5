#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQWorkWithDataElementAttribute;
class NQWorkWithDataElementVariable;
class NQWorkWithParameter;
class NQWorkWithParameters;

// The readers of what a panel declares element by element: its variables,
// the attribute elements of its data providers and its parameters. The panel,
// data-provider and dashboard readers call them with the path entered at the
// member they read ("variable", "attribute", "parameters").
class NQWorkWithElementReaders {
public:
    using Variables = std::vector<std::shared_ptr<NQWorkWithDataElementVariable>>;
    // By name, exactly as written; of two variables of one name, the later.
    using VariablesByName =
        std::map<std::string, std::shared_ptr<NQWorkWithDataElementVariable>, std::less<>>;
    using Attributes = std::vector<std::shared_ptr<NQWorkWithDataElementAttribute>>;

    NQWorkWithElementReaders() = delete;

    // What `read` makes of each entry of one entry or a list of them (none:
    // no entries), in order, each with its index entered; the first error
    // ends the reading.
    template <typename T, typename Read>
    static NQResult<std::vector<std::shared_ptr<T>>> readEntries(NQReadContext& context,
                                                                 const NQValue& metadata, Read&& read) {
        const NQValue entries = NQUtilities::arrayFromObject(metadata);
        std::vector<std::shared_ptr<T>> objects;
        objects.reserve(entries.size());
        NQ_TRY_VOID(context.forEach(entries, [&](const NQValue& entry) -> std::optional<NQError> {
            objects.push_back(NQ_TRY(read(entry)));
            return std::nullopt;
        }));
        return objects;
    }

    // One variable entry or a list of them (none: no variables), each a typed
    // value's description.
    static NQResult<Variables> workWithVariablesFromMetadata(NQReadContext& context, const NQValue& metadata);
    // The same by name; none when there are no variables.
    static NQResult<std::optional<VariablesByName>>
    workWithVariablesByNameFromMetadata(NQReadContext& context, const NQValue& metadata);
    // Enters the variables by name, replacing those of the same name; creates
    // the table when it is none and there is something to enter.
    static void addVariables(std::optional<VariablesByName>& variablesByName, const Variables& variables);
    // The variables as data elements by name.
    static NQDataElementsByName dataElementsByName(const VariablesByName& variablesByName);

    // A list of attribute entries (one entry, or none, is a list too).
    static NQResult<Attributes> workWithAttributesFromMetadata(NQReadContext& context,
                                                               const NQValue& metadata);

    // One parameter, bound to a variable of the data elements ("&" and its
    // name) or to an attribute the load has read.
    static NQResult<std::shared_ptr<NQWorkWithParameter>>
    workWithParamenterFromMetadata(NQReadContext& context, const NQValue& metadata,
                                   const NQDataElementsByName* dataElementsByName);
    // The "parameter" entries of a parameters object; none for JSON null or
    // an object without "parameter".
    static NQResult<std::shared_ptr<NQWorkWithParameters>>
    workWithParamentersFromMetadata(NQReadContext& context, const NQValue& metadata,
                                    const NQDataElementsByName* dataElementsByName);
};
