#pragma once

#include "NQObjectsModel/panels/NQDynamicDataService.h"

#include <optional>
#include <string>

// A dynamic-data service answered on the device, offline, by a method of a
// class the host registers (NQLocalDynamicDataServiceClasses).
class NQLocalDynamicDataService : public virtual NQDynamicDataService {
public:
    virtual std::string dynamicDataServiceOfflineClassName() const = 0;
    // The name of the method to call, with one ":" per argument; none when
    // the service takes two or more parameters and the registered class has
    // no method of that name and number of arguments.
    virtual std::optional<std::string> dynamicDataServiceSelector() const = 0;
};
