#pragma once

#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <string>

// Base of the style objects, themes and design systems; the kind is the class.
// Only its kinds are made, by name or from an archive.
class NQStyleKBObject : public NQNamedModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQStyleKBObject)

    // A style object must have a name: decoding gives no object without one.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQStyleKBObject() = default;
    explicit NQStyleKBObject(std::string name);
};
