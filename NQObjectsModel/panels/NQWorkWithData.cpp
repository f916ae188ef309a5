/*
 * Builds, finds and archives the data providers of a panel. Code that has the parts calls make(),
 * which constructs the object and then links its children to it; an archive instead fills a
 * default-constructed object through initWithCoder(). Elements, level and sub-levels are kept and
 * coded by the base class, and the rest here. Ignored elements are held apart, in a map by field
 * name, so the base's field lookups do not find them.
 */
#include "NQObjectsModel/panels/NQWorkWithData.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"
#include "NQObjectsModel/panels/NQWorkWithBreakBy.h"
#include "NQObjectsModel/panels/NQWorkWithDataElement.h"
#include "NQObjectsModel/panels/NQWorkWithFilter.h"
#include "NQObjectsModel/panels/NQWorkWithOrders.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQWorkWithData)

namespace {

// These keys are the archive format; encodeWithCoder() and initWithCoder() must use the same one
// for each member.
constexpr std::string_view dataProviderNameKey = "dataProviderName.nq";
constexpr std::string_view dataProviderParametersKey = "dataProviderParam.nq";
constexpr std::string_view ordersKey = "orders.nq";
constexpr std::string_view filterKey = "filter.nq";
constexpr std::string_view breakByKey = "breakBy.nq";
constexpr std::string_view isCollectionKey = "isCollection.nq";
constexpr std::string_view bcNameKey = "bcName.nq";
constexpr std::string_view refreshTimeoutKey = "tio.nq";
constexpr std::string_view cachePropertiesKey = "cacheProperties.nq";
constexpr std::string_view onlyDefinitionKey = "onlyDefinition.nq";
constexpr std::string_view ignoreOutputElementsKey = "ignoreOutputElements.nq";

} // namespace

// Sets no parents, because no shared pointer owns the object yet; use make() to get a linked one.
NQWorkWithData::NQWorkWithData(Fields fields)
    : NQWorkWithDataBase(std::move(fields.elements), std::move(fields.level), std::move(fields.sublevels)),
      _dataProviderName(std::move(fields.dataProviderName)),
      _dataProviderParameters(std::move(fields.dataProviderParameters)), _orders(std::move(fields.orders)),
      _filter(std::move(fields.filter)), _breakBy(std::move(fields.breakBy)),
      _isCollection(fields.isCollection), _refreshTimeout(fields.refreshTimeout),
      _bcName(std::move(fields.bcName)), _cacheProperties(std::move(fields.cacheProperties)),
      _onlyDefinition(fields.onlyDefinition) {
    // An empty list leaves the optional unset instead of holding an empty map, and
    // encodeWithCoder() then writes no key for it.
    if (!fields.ignoreOutputElements.empty()) {
        IgnoredElementsByName ignored;
        for (auto& element : fields.ignoreOutputElements) {
            // Of two ignored elements with one field name the last wins, unlike elementsByName(),
            // where the first does. The elements must not be null, since each is asked for its
            // name.
            ignored.insert_or_assign(element->entityDataFieldName(), std::move(element));
        }
        _ignoreOutputElementsByName = std::move(ignored);
    }
}

std::shared_ptr<NQWorkWithData> NQWorkWithData::make(Fields fields) {
    auto data = std::make_shared<NQWorkWithData>(std::move(fields));
    // Needs the shared pointer made above. It covers only the elements and sub-levels; the ignored
    // elements and the parameters are linked below.
    data->adoptChildren();
    if (data->_ignoreOutputElementsByName) {
        for (const auto& entry : *data->_ignoreOutputElementsByName) {
            entry.second->assignParentModelObject(data);
        }
    }
    if (data->_dataProviderParameters) {
        data->_dataProviderParameters->assignParentModelObject(data);
    }
    return data;
}

std::shared_ptr<NQWorkWithData> NQWorkWithData::workWithDataForDataProviderName(
    const std::optional<std::string>& name,
    const std::vector<std::shared_ptr<NQWorkWithData>>& dataProviders) {
    // No name gives null without a search. An empty string is still a name and is compared like
    // any other.
    if (!name) {
        return nullptr;
    }
    // Null entries in the list are skipped. The comparison is exact, so "Orders" does not find
    // "orders".
    auto found = std::ranges::find_if(
        dataProviders, [&name](const auto& data) { return data && data->dataProviderName() == *name; });
    return found == dataProviders.end() ? nullptr : *found;
}

std::string NQWorkWithData::description() const {
    return NQWorkWithDataBase::description() + ": \n\tdataProviderName: " + _dataProviderName +
           "\n\tbcName: " + NQDescriptionText(_bcName) +
           "\n\tcache properties: " + NQPanelObjectDescription(_cacheProperties) +
           "\n\tonlyDefinition: " + std::to_string(_onlyDefinition ? 1 : 0);
}

void NQWorkWithData::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithDataBase::encodeWithCoder(coder);
    coder.encodeString(_dataProviderName, dataProviderNameKey);
    coder.encodeObject(_dataProviderParameters, dataProviderParametersKey);
    coder.encodeObject(_orders, ordersKey);
    coder.encodeObject(_filter, filterKey);
    coder.encodeObject(_breakBy, breakByKey);
    coder.encodeBool(_isCollection, isCollectionKey);
    coder.encodeString(_bcName, bcNameKey);
    // The unsigned timeout is stored by its 32 bits: 4294967295 is written as -1, and the cast
    // back in initWithCoder() restores 4294967295.
    coder.encodeInt32(static_cast<int32_t>(_refreshTimeout), refreshTimeoutKey);
    coder.encodeObject(_cacheProperties, cachePropertiesKey);
    coder.encodeBool(_onlyDefinition, onlyDefinitionKey);
    // The key is left out when there is no map, and its absence is how initWithCoder() knows that
    // there was none.
    if (_ignoreOutputElementsByName) {
        coder.encodeObjectDictionary(*_ignoreOutputElementsByName, ignoreOutputElementsKey);
    }
}

bool NQWorkWithData::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithDataBase::initWithCoder(coder)) {
        return false;
    }
    // Everything that can fail is decoded into locals first, so a failure below leaves this
    // class's own members untouched. The base's members have been replaced by then.
    auto dataProviderName = coder.decodeString(dataProviderNameKey);
    auto parameters = NQDecodeOptionalObject<NQWorkWithParameters>(coder, dataProviderParametersKey);
    auto orders = NQDecodeOptionalObject<NQWorkWithOrders>(coder, ordersKey);
    auto filter = NQDecodeOptionalObject<NQWorkWithFilter>(coder, filterKey);
    auto breakBy = NQDecodeOptionalObject<NQWorkWithBreakBy>(coder, breakByKey);
    auto cacheProperties = NQDecodeOptionalObject<NQWorkWithCacheProperties>(coder, cachePropertiesKey);
    // Tests whether each decode succeeded, not whether it gave an object: a null pointer inside a
    // successful result passes and is stored as null. The provider name must be present.
    if (!dataProviderName || !parameters || !orders || !filter || !breakBy || !cacheProperties) {
        return false;
    }
    std::optional<IgnoredElementsByName> ignored;
    // An absent key is valid and means no ignored elements; a key that is present but does not
    // decode fails the object.
    if (coder.containsValueForKey(ignoreOutputElementsKey)) {
        ignored = coder.decodeObjectDictionary<NQWorkWithDataElement, IgnoredElementsByName>(
            ignoreOutputElementsKey);
        if (!ignored) {
            return false;
        }
    }
    _dataProviderName = std::move(*dataProviderName);
    _dataProviderParameters = std::move(*parameters);
    _orders = std::move(*orders);
    _filter = std::move(*filter);
    _breakBy = std::move(*breakBy);
    _cacheProperties = std::move(*cacheProperties);
    // From here on a missing value is no failure: the flags become false, the timeout 0 and bcName
    // none.
    _isCollection = coder.decodeBool(isCollectionKey).value_or(false);
    _bcName = coder.decodeString(bcNameKey);
    _refreshTimeout = static_cast<uint32_t>(coder.decodeInt32(refreshTimeoutKey).value_or(0));
    _onlyDefinition = coder.decodeBool(onlyDefinitionKey).value_or(false);
    _ignoreOutputElementsByName = std::move(ignored);
    return true;
}
