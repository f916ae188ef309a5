#include "NQObjectsModel/styles/NQDesignSystemObject.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemObject)

NQDesignSystemObject::NQDesignSystemObject(std::string name) : NQStyleKBObject(std::move(name)) {}
