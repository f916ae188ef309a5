/*
 * Answers width and height in whole points by passing this object's style class and default
 * resolver to the dimensions helper's unsigned getters.
 */
#include "NQObjectsModel/styles/NQStyleClassWithDimensions.h"

#include "NQObjectsModel/styles/NQStyleClassWithDimensionsHelper.h"

namespace {

using Helper = NQStyleClassWithDimensionsHelper;

} // namespace

uint64_t NQStyleClassWithDimensions::width() const {
    return Helper::widthUIntFromStyleClass(styleClass(), propertyDefaultResolver());
}

uint64_t NQStyleClassWithDimensions::height() const {
    return Helper::heightUIntFromStyleClass(styleClass(), propertyDefaultResolver());
}
