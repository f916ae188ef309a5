#pragma once

#include "NQObjectsModel/panels/NQWorkWithDataBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQWorkWithCacheProperties;
class NQWorkWithBreakBy;
class NQWorkWithFilter;
class NQWorkWithOrders;
class NQWorkWithParameters;

// One data provider of a panel or section: the provider that feeds it, the
// elements it returns, and its parameters, orders, filter, break-by and cache
// policy.
class NQWorkWithData : public NQWorkWithDataBase {
public:
    NQ_OBJECT_CLASS(NQWorkWithData)

    using IgnoredElementsByName = std::unordered_map<std::string, std::shared_ptr<NQWorkWithDataElement>>;

    struct Fields {
        Elements elements;
        std::string dataProviderName;
        std::shared_ptr<NQWorkWithParameters> dataProviderParameters;
        std::shared_ptr<NQWorkWithOrders> orders;
        std::shared_ptr<NQWorkWithFilter> filter;
        std::shared_ptr<NQWorkWithBreakBy> breakBy;
        bool isCollection = false;
        uint32_t refreshTimeout = 0;
        std::optional<std::string> bcName;
        std::optional<std::string> level;
        std::shared_ptr<NQWorkWithCacheProperties> cacheProperties;
        bool onlyDefinition = false;
        Sublevels sublevels;
        Elements ignoreOutputElements;
    };

    // The empty object that an archive fills.
    NQWorkWithData() = default;
    // The data provider, parent of its elements, sub-levels, ignored elements and parameters.
    static std::shared_ptr<NQWorkWithData> make(Fields fields);
    explicit NQWorkWithData(Fields fields);

    // The first data provider of the list whose name is exactly the name.
    static std::shared_ptr<NQWorkWithData>
    workWithDataForDataProviderName(const std::optional<std::string>& name,
                                    const std::vector<std::shared_ptr<NQWorkWithData>>& dataProviders);

    const std::string& dataProviderName() const { return _dataProviderName; }
    const std::shared_ptr<NQWorkWithParameters>& dataProviderParameters() const {
        return _dataProviderParameters;
    }
    const std::shared_ptr<NQWorkWithOrders>& orders() const { return _orders; }
    const std::shared_ptr<NQWorkWithFilter>& filter() const { return _filter; }
    const std::shared_ptr<NQWorkWithBreakBy>& breakBy() const { return _breakBy; }
    bool isCollection() const override { return _isCollection; }
    uint32_t refreshTimeout() const { return _refreshTimeout; }
    const std::optional<std::string>& bcName() const { return _bcName; }
    // None for the default policy.
    const std::shared_ptr<NQWorkWithCacheProperties>& cacheProperties() const { return _cacheProperties; }
    bool onlyDefinition() const { return _onlyDefinition; }
    // Elements the provider returns outside its elements, by field name; none when there are none.
    const std::optional<IgnoredElementsByName>& ignoreOutputElementsByName() const {
        return _ignoreOutputElementsByName;
    }

    std::string description() const override;

    // The base's fields, then the provider's; no object without a provider name.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _dataProviderName;
    std::shared_ptr<NQWorkWithParameters> _dataProviderParameters;
    std::shared_ptr<NQWorkWithOrders> _orders;
    std::shared_ptr<NQWorkWithFilter> _filter;
    std::shared_ptr<NQWorkWithBreakBy> _breakBy;
    bool _isCollection = false;
    uint32_t _refreshTimeout = 0;
    std::optional<std::string> _bcName;
    std::shared_ptr<NQWorkWithCacheProperties> _cacheProperties;
    bool _onlyDefinition = false;
    std::optional<IgnoredElementsByName> _ignoreOutputElementsByName;
};
