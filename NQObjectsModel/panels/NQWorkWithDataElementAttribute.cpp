/*
 * Adds a key flag to an attribute-bound data element and carries it through archives.
 * NQWorkWithDataBase reads the flag when it collects the key elements.
 */
#include "NQObjectsModel/panels/NQWorkWithDataElementAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDataElementAttribute)

namespace {
constexpr std::string_view isKeyKey = "isKey.nq";
} // namespace

NQWorkWithDataElementAttribute::NQWorkWithDataElementAttribute(std::optional<std::string> name,
                                                               std::optional<std::string> description,
                                                               bool isKey)
    : NQAttributeBoundField(std::move(name), std::move(description)), _isKey(isKey) {}

void NQWorkWithDataElementAttribute::encodeWithCoder(NQKeyedArchiver& coder) const {
    // The base's fields go first, matching the order in initWithCoder().
    NQAttributeBoundField::encodeWithCoder(coder);
    coder.encodeBool(_isKey, isKeyKey);
}

bool NQWorkWithDataElementAttribute::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQAttributeBoundField::initWithCoder(coder)) {
        return false;
    }
    // A missing flag reads as false, so the element loads as an ordinary field and stays out of
    // keyElements().
    _isKey = coder.decodeBool(isKeyKey).value_or(false);
    return true;
}
