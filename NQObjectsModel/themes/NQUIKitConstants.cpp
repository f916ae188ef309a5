/*
 * Answers the default colours for tables, tabs and key elements, nearly all by passing on one
 * system colour. The cell's highlight, its from and to variants and its selection share a single
 * grey, so by default they look alike. The unselected tab colour is the exception, computed here
 * from the appearance.
 */
#include "NQObjectsModel/themes/NQUIKitConstants.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/ui/NQSystemColor.h"

NQColor NQUIKitConstants::UIColorDefaultKeyColor() {
    return NQSystemColor::systemBlueColor();
}

NQColor NQUIKitConstants::UITableViewCellDefaultBackgourndColor() {
    return NQSystemColor::systemBackgroundColor();
}

NQColor NQUIKitConstants::UITableViewHeaderFooterViewDefaultBackgourndColor() {
    return NQSystemColor::systemGray5Color();
}

NQColor NQUIKitConstants::UITableViewCellDefaultHighlightColor() {
    return NQSystemColor::systemGray4Color();
}

NQColor NQUIKitConstants::UITableViewCellDefaultHighlightFromColor() {
    return NQSystemColor::systemGray4Color();
}

NQColor NQUIKitConstants::UITableViewCellDefaultHighlightToColor() {
    return NQSystemColor::systemGray4Color();
}

NQColor NQUIKitConstants::UITableViewCellDefaultSelectedColor() {
    return NQSystemColor::systemGray4Color();
}

NQColor NQUIKitConstants::UITableViewCellDefaultSeparatorColor() {
    return NQSystemColor::separatorColor();
}

NQColor NQUIKitConstants::UIColorDefaultTabUnselectedColor() {
    // The dark level is the stored one, not 122/255 to full precision.
    const double white = NQDevice::isDarkAppearance() ? 0.4784313725 : 0.6;
    // One level in all three channels gives a neutral, fully opaque grey.
    return {white, white, white, 1.0};
}
