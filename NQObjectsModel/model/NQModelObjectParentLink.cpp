#include "NQObjectsModel/model/NQModelObjectParentLink.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

namespace {
constexpr std::string_view parentModelObjectKey = "parentModelObject.nq";
}

void NQModelObjectParentLink::encode(NQKeyedArchiver& coder, const NQModelObjectChildInternal& owner) const {
    if (!NQModelObjectChild::parentModelObjectShouldConformToNSCodingFromModelObjectChild(owner)) {
        return;
    }
    if (auto parent = coder.objectOf(get())) {
        coder.encodeConditionalObject(parent, parentModelObjectKey);
    }
}

void NQModelObjectParentLink::decode(NQKeyedUnarchiver& coder, const NQModelObjectChildInternal& owner) {
    if (!NQModelObjectChild::parentModelObjectShouldConformToNSCodingFromModelObjectChild(owner)) {
        return;
    }
    assign(coder.decodeWeakObjectOfClass<NQModelObject>(parentModelObjectKey).lock());
}
