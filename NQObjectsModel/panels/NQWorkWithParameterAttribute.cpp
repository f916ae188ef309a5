#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithParameterAttribute)

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithParameterAttribute::entityDataFieldInfo() const {
    return entityDataFieldAttributeInfo();
}

std::shared_ptr<NQAttributeInfo> NQWorkWithParameterAttribute::entityDataFieldAttributeInfo() const {
    return NQAttributeInfoAboveObject(*this, nqModel(), entityDataFieldName());
}
