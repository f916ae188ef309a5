#include "NQObjectsModel/NQObjectsModelInitialize.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/core/NQFreeMemory.h"
#include "NQFoundation/net/NQURLLoader.h"

#include <mutex>

// The lists are named in a fixed order, the reading order's own entries
// (model/) first, so that the subsystems fill them in place: keep the order.
// clang-format off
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

#define NQ_REGISTRATION_ENTRY(Name) void NQRegister_##Name();
#include "NQObjectsModel/model/Registrations.def"
#include "NQObjectsModel/application/Registrations.def"
#include "NQObjectsModel/datatypes/Registrations.def"
#include "NQObjectsModel/panels/Registrations.def"
#include "NQObjectsModel/actions/Registrations.def"
#include "NQObjectsModel/resources/Registrations.def"
#include "NQObjectsModel/styles/Registrations.def"
#include "NQObjectsModel/themes/Registrations.def"
#undef NQ_REGISTRATION_ENTRY

#define NQ_ELEMENT_KIND(ClassName) void NQRegisterElementKind_##ClassName();
#include "NQObjectsModel/datatypes/ElementKinds.def"
#include "NQObjectsModel/panels/ElementKinds.def"
#include "NQObjectsModel/actions/ElementKinds.def"
#undef NQ_ELEMENT_KIND
// clang-format on

void NQObjectsModelInitialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        // On the host's thread, before any load's worker makes a request.
        NQURLLoader::initialize();
        // A load's package and its large buffers go as it reads: mapped on
        // their own, they leave no holes in the heaps that the model fills.
        NQKeepLargeBlocksMapped();
        [[maybe_unused]] NQCodingRegistry& registry = NQCodingRegistry::shared();
        // clang-format off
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
#define NQ_REGISTRATION_ENTRY(Name) NQRegister_##Name();
#include "NQObjectsModel/model/Registrations.def"
#include "NQObjectsModel/application/Registrations.def"
#include "NQObjectsModel/datatypes/Registrations.def"
#include "NQObjectsModel/panels/Registrations.def"
#include "NQObjectsModel/actions/Registrations.def"
#include "NQObjectsModel/resources/Registrations.def"
#include "NQObjectsModel/styles/Registrations.def"
#include "NQObjectsModel/themes/Registrations.def"
#undef NQ_REGISTRATION_ENTRY
#define NQ_ELEMENT_KIND(ClassName) NQRegisterElementKind_##ClassName();
#include "NQObjectsModel/datatypes/ElementKinds.def"
#include "NQObjectsModel/panels/ElementKinds.def"
#include "NQObjectsModel/actions/ElementKinds.def"
#undef NQ_ELEMENT_KIND
        // clang-format on
    });
}
