#pragma once

#include "NQObjectsModel/styles/NQStyleKBObject.h"

// The design-system kind of style object.
class NQDesignSystemObject : public NQStyleKBObject {
public:
    NQ_OBJECT_CLASS(NQDesignSystemObject)

    explicit NQDesignSystemObject(std::string name);
    // The empty instance that an archive fills.
    NQDesignSystemObject() = default;
};
