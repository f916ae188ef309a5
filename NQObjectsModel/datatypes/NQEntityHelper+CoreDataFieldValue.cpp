/*
 * Holds one process-wide conversion that the host may install, and applies it to stored constants.
 * The setter and the reader share it under a mutex.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include <mutex>

namespace {

struct Conversion {
    std::mutex mutex;
    NQEntityHelper::CoreDataFieldValueConversion function;
};

// A function-local static is built on first use, so the conversion can be installed even during
// static initialization.
Conversion& installedConversion() {
    static Conversion conversion;
    return conversion;
}

} // namespace

void NQEntityHelper::setCoreDataFieldValueConversion(CoreDataFieldValueConversion conversion) {
    Conversion& installed = installedConversion();
    std::scoped_lock lock(installed.mutex);
    installed.function = std::move(conversion);
}

NQValue
NQEntityHelper::coreDataFieldValueForFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo,
                                               const NQValue& value) {
    CoreDataFieldValueConversion conversion;
    {
        Conversion& installed = installedConversion();
        std::scoped_lock lock(installed.mutex);
        // The copy keeps the function alive for this call even if another thread replaces it
        // meanwhile.
        conversion = installed.function;
    }
    // Called outside the lock: the host's conversion may ask the library anything.
    return conversion ? conversion(fieldInfo, value) : value;
}
