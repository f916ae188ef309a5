#pragma once

#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQLocalDynamicDataService.h"
#include "NQObjectsModel/panels/NQRemoteDynamicDataService.h"

#include <memory>
#include <string>
#include <vector>

// The dynamic-data service a data field attaches for lookups, suggestions
// and hidden codes, named after the field, made from one service string
// (such as "Sales/Customers/List" or "Sales.Customers"): its server path,
// and the class and method that answer it offline. Archived, after the name,
// under "parameters.nq" and "objectName.nq" (the service string); decoding
// gives no object without any of the three.
class NQDynamicControlService final : public NQNamedElement,
                                      public NQRemoteDynamicDataService,
                                      public NQLocalDynamicDataService {
public:
    NQ_OBJECT_CLASS(NQDynamicControlService)

    NQDynamicControlService(std::string serviceName, std::string serviceUrlString,
                            std::vector<std::shared_ptr<NQActionParameter>> parameters);
    // The empty instance that an archive fills.
    NQDynamicControlService() = default;

    std::optional<std::string> dynamicDataServiceName() const override { return name(); }
    const std::vector<std::shared_ptr<NQActionParameter>>& dynamicDataServiceParameters() const override {
        return _parameters;
    }
    // The service string as the metadata gives it.
    const std::string& serviceUrlString() const { return _serviceUrlString; }

    std::string dynamicDataServiceUrlString() const override;
    std::optional<NQURL> dynamicDataServiceURL() const override;

    // The part of the service string before its last "/", lower-cased, with
    // every other "/" made "_"; the whole string lower-cased without a "/".
    std::string dynamicDataServiceOfflineClassName() const override;
    // "dyn_" and the part after the last "/" (just "dyn_" without a "/").
    std::string dynamicDataServiceMethodName() const;
    // No parameters: the method name; one: the method name and ":"; more:
    // the first method of the registered offline class, in the class's own
    // order, whose name starts with the method name and ":" and that takes
    // that many arguments.
    std::optional<std::string> dynamicDataServiceSelector() const override;

    std::string description() const override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _serviceUrlString;
    std::vector<std::shared_ptr<NQActionParameter>> _parameters;
};
