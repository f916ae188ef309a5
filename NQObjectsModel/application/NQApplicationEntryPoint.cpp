#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQApplicationEntryPoint_Menu)
NQ_REGISTER_CODING_CLASS(NQApplicationEntryPoint_WorkWith)

std::optional<NQApplicationEntryPointType>
NQApplicationEntryPointTypeFromObjectType(NQObjectType objectType) {
    switch (objectType) {
    case NQObjectType::Dashboard:
        return NQApplicationEntryPointType::Menu;
    case NQObjectType::WorkWith:
    case NQObjectType::Panel:
        return NQApplicationEntryPointType::WorkWith;
    default:
        return std::nullopt;
    }
}

NQApplicationEntryPoint::NQApplicationEntryPoint(std::string name, NQValue properties)
    : _name(std::move(name)), _properties(properties.isDictionary() ? properties.ownedCopy() : NQValue()) {}

void NQApplicationEntryPoint::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_name, "appEPName.nq");
    coder.encodeValue(_properties, "appEPProperties.nq");
}

bool NQApplicationEntryPoint::initWithCoder(NQKeyedUnarchiver& coder) {
    std::optional<std::string> name = coder.decodeString("appEPName.nq");
    if (!name) {
        return false;
    }
    _name = std::move(*name);
    NQValue properties = coder.decodeValue("appEPProperties.nq");
    _properties = properties.isDictionary() ? std::move(properties) : NQValue();
    return true;
}

std::string NQApplicationEntryPoint::description() const {
    return "<" + std::string(className()) + " " + _name + ">";
}
