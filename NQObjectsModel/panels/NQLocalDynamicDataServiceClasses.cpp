/*
 * Keeps one registry for the whole process, built on the first call.
 */
#include "NQObjectsModel/panels/NQLocalDynamicDataServiceClasses.h"

NQRegistry<NQLocalDynamicDataServiceClass>& NQLocalDynamicDataServiceClasses::classes() {
    static NQRegistry<NQLocalDynamicDataServiceClass> registry;
    return registry;
}
