#pragma once

#include "NQFoundation/core/NQRegistry.h"

#include <cstddef>
#include <string>
#include <vector>

// The classes that answer dynamic-data services offline, as the host
// registers them: under the service's offline class name, the class's
// methods in its own order, each with its name ("dyn_List:to:") and its
// number of arguments. The services look their methods up here and nowhere
// else: a name from metadata never reaches a lookup of the process's own
// classes or functions.
struct NQLocalDynamicDataServiceClass {
    struct Method {
        std::string name;
        std::size_t argumentCount = 0;
    };
    std::vector<Method> methods;
};

class NQLocalDynamicDataServiceClasses {
public:
    NQLocalDynamicDataServiceClasses() = delete;

    static NQRegistry<NQLocalDynamicDataServiceClass>& classes();
};
