#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemStyleClass)

void NQDesignSystemStyleClass::loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                                          const NQValue& metadata) const {
    for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
        helper->loadPropertiesValuesByName(values, metadata, NQObjectType::DesignSystem);
    }
}
