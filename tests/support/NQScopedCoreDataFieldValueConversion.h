#pragma once

#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include <utility>

namespace nqtest {

// Installs a host conversion of stored constants for one test and removes it afterwards.
class ScopedCoreDataFieldValueConversion {
public:
    explicit ScopedCoreDataFieldValueConversion(NQEntityHelper::CoreDataFieldValueConversion conversion) {
        NQEntityHelper::setCoreDataFieldValueConversion(std::move(conversion));
    }
    ~ScopedCoreDataFieldValueConversion() { NQEntityHelper::setCoreDataFieldValueConversion(nullptr); }
    ScopedCoreDataFieldValueConversion(const ScopedCoreDataFieldValueConversion&) = delete;
    ScopedCoreDataFieldValueConversion& operator=(const ScopedCoreDataFieldValueConversion&) = delete;
};

} // namespace nqtest
