#include "NQObjectsModel/themes/NQTheme.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQTheme)

namespace {
constexpr std::string_view darkThemeNameKey = "darkThemeName.nq";
}

NQTheme::NQTheme(std::string name, std::optional<std::string> darkThemeName)
    : NQStyleKBObject(std::move(name), {}, {}, {}), _darkThemeName(std::move(darkThemeName)) {}

std::shared_ptr<NQTheme> NQTheme::defaultTheme() {
    static const std::shared_ptr<NQTheme> theme = std::make_shared<NQTheme>("", std::nullopt);
    return theme;
}

void NQTheme::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQStyleKBObject::encodeWithCoder(coder);
    coder.encodeString(_darkThemeName, darkThemeNameKey);
}

bool NQTheme::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQStyleKBObject::initWithCoder(coder)) {
        return false;
    }
    auto darkThemeName = NQDecodeNullableString(coder, darkThemeNameKey);
    if (!darkThemeName) {
        return false;
    }
    _darkThemeName = std::move(*darkThemeName);
    return true;
}
