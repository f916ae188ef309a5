#pragma once

#include "NQFoundation/enums/NQEntityDataFieldType.h"

#include <memory>
#include <string>

class NQDomainInfo;
class NQEntityDataFieldInfo;

// One named field, whatever describes it (a business-component attribute, a
// procedure parameter, a panel's data, an action parameter). Refinements
// derive from it virtually, so that one class may adopt several of them.
class NQEntityDataFieldDescriptor {
public:
    virtual ~NQEntityDataFieldDescriptor() = default;

    virtual std::string entityDataFieldName() const = 0;
    // Attribute for a knowledge-base attribute, Variable for a variable.
    virtual NQEntityDataFieldType entityDataFieldType() const = 0;
    virtual std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const = 0;
    // The nearest domain of the field's based-on chain, or none.
    virtual std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const = 0;
};
