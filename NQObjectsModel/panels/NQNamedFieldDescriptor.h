#pragma once

#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include <memory>
#include <string>

// The base of a family of fields that is a named element of class Base (the
// name is the field name) and whose kind, attribute or variable, only its
// subclasses know: it raises, naming class Self, for what they answer
// (NQAttributeBoundField, NQVariableBoundField).
template <class Self, class Base>
class NQNamedFieldDescriptor : public Base, public virtual NQEntityDataFieldDescriptor {
public:
    using Base::Base;

    std::string entityDataFieldName() const override { return this->name().value_or(std::string()); }
    NQEntityDataFieldType entityDataFieldType() const override {
        throw NQException::mustOverride(fullName("entityDataFieldType"));
    }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override {
        throw NQException::mustOverride(fullName("entityDataFieldInfo"));
    }
    // The nearest domain of the field information's based-on chain.
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override {
        return NQEntityHelper::domainInfoFromFieldInfo(entityDataFieldInfo());
    }

protected:
    // "-[Self operation]", as an operation a subclass must answer is named.
    static std::string fullName(std::string_view operation) {
        return "-[" + std::string(Self::staticClassName()) + " " + std::string(operation) + "]";
    }
};
