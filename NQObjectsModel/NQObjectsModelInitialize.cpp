#include "NQObjectsModel/NQObjectsModelInitialize.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

#include <mutex>

#define NQ_CODING_CLASS(ClassName) void NQRegisterCodingClass_##ClassName(NQCodingRegistry&);
#include "NQFoundation/CodingClasses.def"
#include "NQObjectsModel/model/CodingClasses.def"
#include "NQObjectsModel/application/CodingClasses.def"
#include "NQObjectsModel/datatypes/CodingClasses.def"
#include "NQObjectsModel/panels/CodingClasses.def"
#include "NQObjectsModel/actions/CodingClasses.def"
#include "NQObjectsModel/resources/CodingClasses.def"
#include "NQObjectsModel/styles/CodingClasses.def"
#include "NQObjectsModel/themes/CodingClasses.def"
#undef NQ_CODING_CLASS

void NQObjectsModelInitialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        [[maybe_unused]] NQCodingRegistry& registry = NQCodingRegistry::shared();
#define NQ_CODING_CLASS(ClassName) NQRegisterCodingClass_##ClassName(registry);
#include "NQFoundation/CodingClasses.def"
#include "NQObjectsModel/model/CodingClasses.def"
#include "NQObjectsModel/application/CodingClasses.def"
#include "NQObjectsModel/datatypes/CodingClasses.def"
#include "NQObjectsModel/panels/CodingClasses.def"
#include "NQObjectsModel/actions/CodingClasses.def"
#include "NQObjectsModel/resources/CodingClasses.def"
#include "NQObjectsModel/styles/CodingClasses.def"
#include "NQObjectsModel/themes/CodingClasses.def"
#undef NQ_CODING_CLASS
    });
}
