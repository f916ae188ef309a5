#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"

#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"

_nqLayoutQuadDimension NQStyleClassWithPadding::padding() const {
    return NQStyleClassWithPaddingHelper::paddingFromStyleClass(styleClass(), propertyDefaultResolver());
}
