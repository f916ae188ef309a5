#include "NQObjectsModel/datatypes/NQProcedureParameterAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/model/NQElementKinds.h"

NQ_REGISTER_CODING_CLASS(NQProcedureParameterAttribute)
NQ_REGISTER_ELEMENT_KIND(NQProcedureParameter, NQProcedureParameterAttribute, "Attribute")

NQResult<std::shared_ptr<NQProcedureParameter>>
NQProcedureParameterAttribute::fromMetadata(NQReadContext& context, const NQValue& metadata) {
    std::optional<std::string> name = parameterNameFromMetadata(metadata);
    if (!name) {
        return NQFailure(context.error(metadata, "Procedure parameter must have name"));
    }
    return std::make_shared<NQProcedureParameterAttribute>(std::move(*name),
                                                           parameterKindFromMetadata(metadata));
}

std::shared_ptr<NQEntityDataFieldInfo> NQProcedureParameterAttribute::entityDataFieldInfo() const {
    return entityDataFieldAttributeInfo();
}

std::shared_ptr<NQAttributeInfo> NQProcedureParameterAttribute::entityDataFieldAttributeInfo() const {
    return NQAttributeInfoAboveObject(*this, nqModel(), entityDataFieldName());
}

std::string NQProcedureParameterAttribute::description() const {
    auto attribute = entityDataFieldAttributeInfo();
    return NQProcedureParameter::description() +
           ": attribute = " + (attribute ? attribute->description() : "(null)");
}
