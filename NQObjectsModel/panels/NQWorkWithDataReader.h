#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"
#include "NQObjectsModel/panels/NQWorkWithElementReaders.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class NQReadContext;
class NQWorkWithData;
class NQWorkWithDataSublevel;

// The reader of the "data" of a panel or section: its data providers with
// their elements, collection sub-levels, parameters, orders, filter,
// break-by and cache policy. The variables of every data item and sub-level
// join the panel's variables by name, which the panel reader then completes
// into the data elements its parameters, rules, actions and layouts resolve
// names against.
class NQWorkWithDataReader {
public:
    using VariablesByName = NQWorkWithElementReaders::VariablesByName;
    using DataProviders = std::vector<std::shared_ptr<NQWorkWithData>>;
    using Sublevels = std::vector<std::shared_ptr<NQWorkWithDataSublevel>>;

    // No real panel nests collections this deep; the bound keeps reading
    // (and every walk over the sub-levels read) small.
    static constexpr std::size_t maximumSublevelDepth = 32;

    NQWorkWithDataReader() = delete;

    // One data item or a list of them; JSON null or none: no providers. The
    // variables of every item are entered before any provider is read, so
    // that each item sees those declared after it; sub-levels add theirs as
    // they are read.
    static NQResult<DataProviders> workWithDataFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                            std::optional<VariablesByName>& variablesByName);
    // The collection sub-levels of a list of sub-level items (one item is a
    // list too), `depth` levels below the data provider.
    static NQResult<Sublevels>
    workWithDataSublevelsFromMetadata(NQReadContext& context, const NQValue& metadata,
                                      std::optional<VariablesByName>& variablesByName, std::size_t depth = 1);
    // The data elements completed with every element that is no variable of
    // the data objects and of their sub-levels (deeper ones first, so that an
    // outer or later one wins); none when it was none and nothing was added.
    static std::optional<NQDataElementsByName>
    addNonVariablesDataElementsRecursive(std::optional<NQDataElementsByName> dataElementsByName,
                                         const DataProviders& dataProviders);
};
