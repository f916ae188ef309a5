#include "NQObjectsModel/datatypes/NQProcedureParameterAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"

NQ_REGISTER_CODING_CLASS(NQProcedureParameterAttribute)

std::shared_ptr<NQEntityDataFieldInfo> NQProcedureParameterAttribute::entityDataFieldInfo() const {
    return entityDataFieldAttributeInfo();
}

std::shared_ptr<NQAttributeInfo> NQProcedureParameterAttribute::entityDataFieldAttributeInfo() const {
    auto model = nqModel();
    auto applicationModel = model ? model->appModel() : nullptr;
    return applicationModel ? applicationModel->attributeInfoForName(entityDataFieldName()) : nullptr;
}

std::string NQProcedureParameterAttribute::description() const {
    auto attribute = entityDataFieldAttributeInfo();
    return NQProcedureParameter::description() +
           ": attribute = " + (attribute ? attribute->description() : "(null)");
}
