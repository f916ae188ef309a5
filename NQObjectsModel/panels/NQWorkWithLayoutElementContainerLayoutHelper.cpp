/*
 * Gives read access to a container's size record that may be absent, and moves such a record to
 * and from a keyed archive. The static getters ask the record when there is one and fall back to
 * 100 percent or a sum of 0 when the pointer is null, so callers need no test of their own.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainerLayoutHelper.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/ui/NQLayoutDimensionCoding.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementContainerLayoutHelper)

_nqLayoutDimension NQWorkWithLayoutElementContainerLayoutHelper::width(const Helper& helper) {
    return helper ? helper->width() : defaultDimension();
}

_nqLayoutDimension NQWorkWithLayoutElementContainerLayoutHelper::height(const Helper& helper) {
    return helper ? helper->height() : defaultDimension();
}

double NQWorkWithLayoutElementContainerLayoutHelper::fixedWidthSum(const Helper& helper) {
    return helper ? helper->fixedWidthSum() : 0;
}

double NQWorkWithLayoutElementContainerLayoutHelper::fixedHeightSum(const Helper& helper) {
    return helper ? helper->fixedHeightSum() : 0;
}

void NQWorkWithLayoutElementContainerLayoutHelper::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQEncodeLayoutDimension(coder, _width, "width.nq");
    NQEncodeLayoutDimension(coder, _height, "height.nq");
    // Narrowing to float loses digits: a sum of 0.1 comes back as about 0.100000001. The key text
    // must match the one in initWithCoder letter for letter, because a sum that is not found there
    // reads as 0 without an error.
    coder.encodeDouble(static_cast<float>(_fixedWidthSum), "fixedWidthtSum.nq");
    coder.encodeDouble(static_cast<float>(_fixedHeightSum), "fixedHeightSum.nq");
}

bool NQWorkWithLayoutElementContainerLayoutHelper::initWithCoder(NQKeyedUnarchiver& coder) {
    const auto width = NQDecodeLayoutDimension(coder, "width.nq");
    const auto height = NQDecodeLayoutDimension(coder, "height.nq");
    // Both dimensions are checked before a field is assigned, so a refused archive leaves this
    // record as it was.
    if (!width || !height) {
        return false;
    }
    _width = width->value_or(_nqLayoutDimension{});
    _height = height->value_or(_nqLayoutDimension{});
    _fixedWidthSum = static_cast<float>(coder.decodeDouble("fixedWidthtSum.nq").value_or(0));
    _fixedHeightSum = static_cast<float>(coder.decodeDouble("fixedHeightSum.nq").value_or(0));
    return true;
}
