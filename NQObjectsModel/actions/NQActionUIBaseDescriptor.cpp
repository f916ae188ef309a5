/*
 * Archives the theme class and the visible and enabled flags under three fixed keys, and tells
 * whether they all still have their defaults.
 */
#include "NQObjectsModel/actions/NQActionUIBaseDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionUIBaseDescriptor)

namespace {
constexpr std::string_view themeClassKey = "themeClass.nq";
constexpr std::string_view visibleKey = "visible.nq";
constexpr std::string_view enabledKey = "enabled.nq";
} // namespace

bool NQActionUIBaseDescriptor::hasAllPropertiesValuesDefault() const {
    // Asks the virtual getters and not the fields, so a subclass that overrides one is judged by
    // what it answers.
    return !themeClass() && visible() && enabled();
}

void NQActionUIBaseDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_themeClass, themeClassKey);
    coder.encodeBool(_visible, visibleKey);
    coder.encodeBool(_enabled, enabledKey);
}

bool NQActionUIBaseDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    // Two levels of optional: an empty outer one means that decoding failed, an empty inner one
    // that there is no theme class.
    auto themeClass = NQDecodeNullableString(coder, themeClassKey);
    if (!themeClass) {
        return false;
    }
    _themeClass = std::move(*themeClass);
    _visible = coder.decodeBool(visibleKey).value_or(false);
    _enabled = coder.decodeBool(enabledKey).value_or(false);
    return true;
}
