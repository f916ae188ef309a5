/*
 * Turns the "data" metadata into data providers in two passes over the items. The first reads the
 * variables of each item into one shared table; the second builds the providers, whose orders,
 * filter, parameters and break-by resolve names against that table and the item's own attributes.
 * Sub-levels are read recursively during the second pass and add their variables to the same
 * table, so what a name resolves to depends on when its table is built. A failure at any step ends
 * the reading and is returned in place of the providers. A separate walk later adds the elements
 * that are not variables to a finished table.
 */
#include "NQObjectsModel/panels/NQWorkWithDataReader.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQWorkWithBreakBy.h"
#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithDataSublevel.h"
#include "NQObjectsModel/panels/NQWorkWithFilter.h"
#include "NQObjectsModel/panels/NQWorkWithOrders.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Readers = NQWorkWithElementReaders;
using VariablesByName = NQWorkWithDataReader::VariablesByName;

// A value that is not a string counts as none.
std::optional<std::string> stringOrNone(const NQValue& value) {
    auto text = value.asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The refresh time as the metadata gives it; one beyond 32 bits is the largest that fits.
uint32_t refreshTimeoutFrom(const NQValue& value) {
    // A value that gives no unsigned number counts as 0. The clamp comes before the cast because
    // the cast alone would wrap: 4294967296 would become 0 instead of 4294967295.
    const uint64_t seconds = NQUtilities::unsignedIntegerNumberFromValue(value).value_or(0);
    return static_cast<uint32_t>(std::min<uint64_t>(seconds, std::numeric_limits<uint32_t>::max()));
}

NQResult<Readers::Variables> variablesOf(NQReadContext& context, const NQValue& item) {
    // Held in a named local so that it lasts through the read below; a temporary would be
    // destroyed at the end of its own statement. The other context.at() results here are kept for
    // the same reason.
    auto inVariables = context.at("variable");
    return Readers::workWithVariablesFromMetadata(context, item["variable"]);
}

NQResult<Readers::Attributes> attributesOf(NQReadContext& context, const NQValue& item) {
    auto inAttributes = context.at("attribute");
    return Readers::workWithAttributesFromMetadata(context, item["attribute"]);
}

// What the item's orders, filter, parameters and break-by resolve names
// against: its attributes, then the variables (which replace attributes of
// the same name); with no attributes, the variables alone (none when there
// is no table of them).
std::optional<NQDataElementsByName> dataElementsOf(const Readers::Attributes& attributes,
                                                   const std::optional<VariablesByName>& variablesByName) {
    // With attributes A and B and variables B and C, the result is attribute A, variable B and
    // variable C. An absent table and an empty one stay distinct: the readers get a null pointer
    // for the first.
    if (attributes.empty()) {
        return variablesByName ? std::optional(Readers::dataElementsByName(*variablesByName)) : std::nullopt;
    }
    NQDataElementsByName elements;
    for (const auto& attribute : attributes) {
        // Of two attributes with the same name the later one stays, and an attribute without a
        // name is entered under the empty string.
        elements.insert_or_assign(attribute->name().value_or(std::string()), attribute);
    }
    if (variablesByName) {
        for (const auto& [name, variable] : *variablesByName) {
            elements.insert_or_assign(name, variable);
        }
    }
    return elements;
}

// The pointer leads into the optional itself, so it is valid only while that optional lives and
// keeps its value; callers keep the table in a local for the whole read.
const NQDataElementsByName* pointerTo(const std::optional<NQDataElementsByName>& elements) {
    return elements ? &*elements : nullptr;
}

// Reads one item that the first pass has already checked to be an object and whose variables it
// has already read. The shared table is passed by reference because the item's sub-levels still
// add to it.
NQResult<std::shared_ptr<NQWorkWithData>> dataProviderFrom(NQReadContext& context, const NQValue& item,
                                                           const Readers::Variables& itemVariables,
                                                           std::optional<VariablesByName>& variablesByName) {
    std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(item["@DataProvider"]);
    if (!name) {
        return NQFailure(context.error(item, "DataProvider name in data section is mandatory"));
    }
    const Readers::Attributes attributes = NQ_TRY(attributesOf(context, item));

    NQWorkWithData::Fields fields;
    fields.dataProviderName = std::move(*name);
    fields.refreshTimeout = refreshTimeoutFrom(item["@autoRefreshTime"]);
    // Attributes come first, then the item's own variables. Variables of other items can be
    // resolved by name but do not become elements of this provider.
    fields.elements.assign(attributes.begin(), attributes.end());
    fields.elements.insert(fields.elements.end(), itemVariables.begin(), itemVariables.end());

    const NQValue ignored = NQUtilities::arrayFromObject(item["IgnoreOutput"]);
    // The comparison is exact, entries that are not strings are passed over, and an element
    // without a name is never ignored.
    const auto isIgnored = [&ignored](const std::shared_ptr<NQWorkWithDataElement>& element) {
        const std::optional<std::string>& elementName = element->name();
        return elementName && std::ranges::any_of(ignored.items(), [&](const NQValue& ignoredName) {
                   return ignoredName.isString() && ignoredName.stringView() == *elementName;
               });
    };
    // Copy before erasing, or the ignored elements would be lost. With elements A, B, V and B
    // ignored, ignoreOutputElements becomes B and elements becomes A, V, both in their former
    // order.
    std::ranges::copy_if(fields.elements, std::back_inserter(fields.ignoreOutputElements), isIgnored);
    std::erase_if(fields.elements, isIgnored);

    // Built from the attributes as read, not from the reduced element list, so an order or filter
    // can still name an ignored attribute. It is also a snapshot taken before this item's
    // sub-levels are read: their variables are not in it, while those from the sub-levels of
    // earlier items are.
    const std::optional<NQDataElementsByName> dataElements = dataElementsOf(attributes, variablesByName);
    if (item.contains("orders")) {
        auto inOrders = context.at("orders");
        fields.orders =
            NQ_TRY(NQWorkWithOrders::workWithOrdersFromMetadata(context, item["orders"], pointerTo(dataElements)));
    }
    if (item.contains("filter")) {
        auto inFilter = context.at("filter");
        fields.filter =
            NQ_TRY(NQWorkWithFilter::workWithFilterFromMetadata(context, item["filter"], pointerTo(dataElements)));
    }
    if (item.contains("parameters")) {
        auto inParameters = context.at("parameters");
        fields.dataProviderParameters = NQ_TRY(
            Readers::workWithParamentersFromMetadata(context, item["parameters"], pointerTo(dataElements)));
    }

    fields.isCollection = NQUtilities::boolFromValue(item["@isCollection"], false);
    fields.onlyDefinition = NQUtilities::boolFromValue(item["@onlyDefinition"], false);
    // An item that is not a collection has its "data" entry passed over, so the variables declared
    // in there do not reach the shared table either.
    if (fields.isCollection) {
        const NQValue sublevels = NQUtilities::arrayFromObject(item["data"]);
        if (!sublevels.empty()) {
            auto inSublevels = context.at("data");
            fields.sublevels = NQ_TRY(
                NQWorkWithDataReader::workWithDataSublevelsFromMetadata(context, sublevels, variablesByName));
        }
    }

    {
        // Without attributes, the break-by sees the variables as they stand
        // now, those of the item's own sub-levels included.
        const std::optional<NQDataElementsByName> breakByElements =
            attributes.empty() ? dataElementsOf(attributes, variablesByName) : dataElements;
        auto inBreakBy = context.at("breakBy");
        // Called without testing for the key, unlike orders, filter and parameters, so the
        // break-by reader itself has to deal with an item that has no "breakBy".
        fields.breakBy = NQ_TRY(
            NQWorkWithBreakBy::workWithBreakByFromMetadata(context, item["breakBy"], pointerTo(breakByElements)));
    }
    fields.bcName = stringOrNone(item["@bc"]);
    fields.level = stringOrNone(item["@level"]);
    fields.cacheProperties = NQWorkWithCacheProperties::cachePropertiesFromMetadata(item);
    return NQWorkWithData::make(std::move(fields));
}

// Reads one sub-level and, through workWithDataSublevelsFromMetadata, those nested in it; the two
// functions call each other, with the depth growing by one on each round.
NQResult<std::shared_ptr<NQWorkWithDataSublevel>>
sublevelFrom(NQReadContext& context, const NQValue& item, std::optional<VariablesByName>& variablesByName,
             std::size_t depth) {
    if (!item.isDictionary()) {
        return NQFailure(context.error(item));
    }
    std::optional<std::string> level = NQUtilities::nonEmptyStringFromObject(item["@level"]);
    if (!level) {
        return NQFailure(context.error(item, "Level name in data sublevel is mandatory"));
    }
    const Readers::Variables variables = NQ_TRY(variablesOf(context, item));
    // Entered before the nested sub-levels are read, so a nested variable of the same name
    // replaces this one in the shared table. The sub-level's own element list keeps its own
    // variable either way.
    Readers::addVariables(variablesByName, variables);
    const Readers::Attributes attributes = NQ_TRY(attributesOf(context, item));
    NQWorkWithDataReader::Sublevels nested;
    const NQValue nestedItems = NQUtilities::arrayFromObject(item["data"]);
    // An empty list makes no further call, so a sub-level at the maximum depth is accepted as long
    // as it contains no others.
    if (!nestedItems.empty()) {
        auto inNested = context.at("data");
        nested = NQ_TRY(NQWorkWithDataReader::workWithDataSublevelsFromMetadata(context, nestedItems,
                                                                                variablesByName, depth + 1));
    }
    NQWorkWithDataBase::Elements elements(attributes.begin(), attributes.end());
    elements.insert(elements.end(), variables.begin(), variables.end());
    return NQWorkWithDataSublevel::make(std::move(elements), std::move(level), std::move(nested));
}

// Adds the elements of the sub-levels first and those of the data object afterwards, so that the
// outer ones overwrite. The provider is depth 0; a sub-level at depth 32 still adds its own
// elements, but the walk goes no deeper, which matches the reader's limit.
void addNonVariables(std::optional<NQDataElementsByName>& dataElementsByName, const NQWorkWithDataBase& data,
                     std::size_t depth) {
    if (depth < NQWorkWithDataReader::maximumSublevelDepth) {
        for (const auto& sublevel : data.sublevels()) {
            if (sublevel) {
                addNonVariables(dataElementsByName, *sublevel, depth + 1);
            }
        }
    }
    // By name, as the data's own table has them (of two elements of one name,
    // the first), without making that table: the model would keep it for
    // lookups that may never come.
    const auto& elements = data.elements();
    std::vector<std::pair<std::string, std::size_t>> named;
    named.reserve(elements.size());
    for (std::size_t position = 0; position < elements.size(); ++position) {
        named.emplace_back(elements[position]->entityDataFieldName(), position);
    }
    // Pairs sort by name and then by position, so the first of each run of equal names is the
    // earliest element. Elements B, A, B give (A,1), (B,0), (B,2), and the last one is skipped
    // below.
    std::ranges::sort(named);
    for (std::size_t index = 0; index < named.size(); ++index) {
        const auto& [name, position] = named[index];
        // The neighbour is compared even if it was itself skipped as a variable (type 1). When a
        // variable B precedes an attribute B, neither is added: the first element of a name
        // decides for that name.
        if ((index > 0 && named[index - 1].first == name) || elements[position]->type() == 1) {
            continue;
        }
        // Created on the first real addition, so that a table that was none stays none when the
        // data has nothing but variables.
        if (!dataElementsByName) {
            dataElementsByName.emplace();
        }
        // Overwrites whatever the table holds under the name, a variable included. This is the
        // opposite of dataElementsOf, where variables replace attributes.
        dataElementsByName->insert_or_assign(name, elements[position]);
    }
}

} // namespace

NQResult<NQWorkWithDataReader::DataProviders>
NQWorkWithDataReader::workWithDataFromMetadata(NQReadContext& context, const NQValue& metadata,
                                               std::optional<VariablesByName>& variablesByName) {
    DataProviders providers;
    if (metadata.isNull()) {
        return providers;
    }
    const NQValue items = NQUtilities::arrayFromObject(metadata);
    // Every item's variables first, so that each item sees those of the others.
    std::vector<Readers::Variables> itemVariables;
    // Must finish before the second pass starts: a filter in the first item may name a variable
    // that the second one declares. If both declare the same name, the later declaration wins for
    // both items. On a failure, the caller's table keeps the variables entered up to then.
    NQ_TRY_VOID(context.forEach(items, [&](const NQValue& item) -> std::optional<NQError> {
        if (!item.isDictionary()) {
            return context.error(item, "Expected Data items metadata to be a JSON object.");
        }
        itemVariables.push_back(NQ_TRY(variablesOf(context, item)));
        Readers::addVariables(variablesByName, itemVariables.back());
        return std::nullopt;
    }));
    // Pairs each item with the variables read for it. This holds because the first pass adds
    // exactly one list per item, even an empty one, and both passes go over the same items in the
    // same order.
    std::size_t position = 0;
    NQ_TRY_VOID(context.forEach(items, [&](const NQValue& item) -> std::optional<NQError> {
        providers.push_back(
            NQ_TRY(dataProviderFrom(context, item, itemVariables[position++], variablesByName)));
        return std::nullopt;
    }));
    return providers;
}

NQResult<NQWorkWithDataReader::Sublevels>
NQWorkWithDataReader::workWithDataSublevelsFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                        std::optional<VariablesByName>& variablesByName,
                                                        std::size_t depth) {
    // Checked before anything is read at this level. The sub-levels directly below a provider have
    // depth 1, so 32 nested levels are accepted and a non-empty list at depth 33 fails the whole
    // reading.
    if (depth > maximumSublevelDepth) {
        return NQFailure(context.error(metadata, "Data sublevels are nested deeper than " +
                                                     std::to_string(maximumSublevelDepth) + " levels."));
    }
    return Readers::readEntries<NQWorkWithDataSublevel>(context, metadata, [&](const NQValue& item) {
        return sublevelFrom(context, item, variablesByName, depth);
    });
}

std::optional<NQDataElementsByName> NQWorkWithDataReader::addNonVariablesDataElementsRecursive(
    std::optional<NQDataElementsByName> dataElementsByName, const DataProviders& dataProviders) {
    // Providers are taken in order, so on equal names the later one overwrites the earlier; null
    // entries are skipped.
    for (const auto& provider : dataProviders) {
        if (provider) {
            addNonVariables(dataElementsByName, *provider, 0);
        }
    }
    return dataElementsByName;
}
