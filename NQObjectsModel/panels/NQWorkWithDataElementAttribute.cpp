#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDataElementAttribute)

namespace {
constexpr std::string_view isKeyKey = "isKey.nq";
} // namespace

NQWorkWithDataElementAttribute::NQWorkWithDataElementAttribute(std::optional<std::string> name,
                                                               std::optional<std::string> description,
                                                               bool isKey)
    : NQWorkWithDataElement(std::move(name), std::move(description)), _isKey(isKey) {}

std::shared_ptr<NQEntityDataFieldInfo> NQWorkWithDataElementAttribute::entityDataFieldInfo() const {
    return entityDataFieldAttributeInfo();
}

std::shared_ptr<NQAttributeInfo> NQWorkWithDataElementAttribute::entityDataFieldAttributeInfo() const {
    // The container first: while a model loads, the element's model is not yet
    // the one its attributes are read into.
    std::shared_ptr<NQKBObjectsModel> container = NQOwningKBObjectsModel(*this);
    if (!container) {
        auto model = nqModel();
        container = model ? model->appModel() : nullptr;
    }
    return container ? container->attributeInfoForName(entityDataFieldName()) : nullptr;
}

void NQWorkWithDataElementAttribute::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithDataElement::encodeWithCoder(coder);
    coder.encodeBool(_isKey, isKeyKey);
}

bool NQWorkWithDataElementAttribute::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithDataElement::initWithCoder(coder)) {
        return false;
    }
    _isKey = coder.decodeBool(isKeyKey).value_or(false);
    return true;
}
