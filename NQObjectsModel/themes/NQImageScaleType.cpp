#include "NQObjectsModel/themes/NQImageScaleType.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

constexpr NQEnumName<NQImageScaleType> scaleTypeNames[] = {
    {"scaleToFitKeepingAspect", NQImageScaleType::ScaleToFitKeepingAspect},
    {"originalSize", NQImageScaleType::OriginalSize},
    {"scaleToFill", NQImageScaleType::ScaleToFill},
    {"9patch", NQImageScaleType::ScaleToFill},
    {"scaleAspectFillKeepingAspect", NQImageScaleType::ScaleAspectFillKeepingAspect},
    {"tile", NQImageScaleType::Tile},
};

} // namespace

NQImageScaleType NQImageScaleTypeFromStringWithDefault(const std::optional<std::string_view>& text,
                                                       NQImageScaleType defaultValue) {
    return text ? NQEnumValueForExactName(scaleTypeNames, *text).value_or(defaultValue) : defaultValue;
}

NQImageScaleType NQImageScaleTypeFromString(const std::optional<std::string_view>& text) {
    return NQImageScaleTypeFromStringWithDefault(text, NQImageScaleType::ScaleToFitKeepingAspect);
}
