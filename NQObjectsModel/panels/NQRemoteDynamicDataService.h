#pragma once

#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/panels/NQDynamicDataService.h"

#include <optional>
#include <string>

// A dynamic-data service called on the application's server.
class NQRemoteDynamicDataService : public virtual NQDynamicDataService {
public:
    // The path of the service relative to the server base URL: "rest/", then
    // the service's path with "." and "/" as separators, each piece one
    // percent-encoded segment, and "?" when the service takes parameters.
    virtual std::string dynamicDataServiceUrlString() const = 0;
    // That path (without the "?") on the current application's server; none
    // without a current server, for an empty piece, and for a path that
    // would leave the server base URL.
    virtual std::optional<NQURL> dynamicDataServiceURL() const = 0;
};
