#include "NQObjectsModel/styles/NQStyleClassWithMargin.h"

#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"

_nqLayoutQuadDimension NQStyleClassWithMargin::margin() const {
    return NQStyleClassWithMarginHelper::marginFromStyleClass(styleClass(), propertyDefaultResolver());
}
