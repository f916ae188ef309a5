#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"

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
    return NQAttributeInfoAboveObject(*this, nqModel(), entityDataFieldName());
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
