#include "NQObjectsModel/panels/NQWorkWithLayoutElementWithExpandableBounds.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementExpandableBoundsHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

namespace {

using ExpandableBounds = NQWorkWithLayoutElementExpandableBoundsHelper;

constexpr std::string_view expandableBoundsKey = "expandableBounds.nq";

} // namespace

uint8_t NQWorkWithLayoutElementWithExpandableBounds::layoutElementExpandableBounds() const {
    return ExpandableBounds::expandableBounds(_expBounds);
}

uint8_t NQWorkWithLayoutElementWithExpandableBounds::layoutElementExpandDirection() const {
    return ExpandableBounds::expandDirection(_expBounds);
}

uint8_t NQWorkWithLayoutElementWithExpandableBounds::layoutElementExpandLimit() const {
    return ExpandableBounds::expandLimit(_expBounds);
}

void NQWorkWithLayoutElementWithExpandableBounds::readExpandableBounds(
    const NQLayoutElementMetadata& metadata) {
    _expBounds =
        NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementExpandableBoundsHelperFromMetadata(
            metadata);
}

void NQWorkWithLayoutElementWithExpandableBounds::encodeExpandableBounds(NQKeyedArchiver& coder) const {
    coder.encodeObject(_expBounds, expandableBoundsKey);
}

bool NQWorkWithLayoutElementWithExpandableBounds::decodeExpandableBounds(NQKeyedUnarchiver& coder) {
    auto expBounds = NQDecodeOptionalObject<ExpandableBounds>(coder, expandableBoundsKey);
    if (!expBounds) {
        return false;
    }
    _expBounds = std::move(*expBounds);
    return true;
}
