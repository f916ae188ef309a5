/*
 * Adds the theme class and the visible and enabled flags to an item, and keeps them through
 * archiving. The three travel together as one look, which the constructors take whole and the
 * getters read. Derived kinds call the encode and decode methods here before handling their own
 * keys.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItemWithBaseUIAction.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"

namespace {
constexpr std::string_view themeClassNameKey = "themeClassName.nq";
constexpr std::string_view visibleKey = "visible.nq";
constexpr std::string_view enabledKey = "enabled.nq";
} // namespace

// Delegates with a default look, so the starting values are set in one place, the Look struct.
NQWorkWithLayoutActionBarItemWithBaseUIAction::NQWorkWithLayoutActionBarItemWithBaseUIAction(
    std::string controlName, std::shared_ptr<NQActionBarUIPositionDescriptor> position)
    : NQWorkWithLayoutActionBarItemWithBaseUIAction(std::move(controlName), std::move(position), Look()) {}

NQWorkWithLayoutActionBarItemWithBaseUIAction::NQWorkWithLayoutActionBarItemWithBaseUIAction(
    std::string controlName, std::shared_ptr<NQActionBarUIPositionDescriptor> position, Look look)
    : NQWorkWithLayoutActionBarItem(std::move(controlName), std::move(position)), _look(std::move(look)) {}

std::string NQWorkWithLayoutActionBarItemWithBaseUIAction::description() const {
    return NQWorkWithLayoutActionBarItem::description() +
           "\n\tthemeClassName: " + NQDescriptionText(_look.themeClassName) +
           "\n\tvisible: " + (_look.visible ? "1" : "0") + "\n\tenabled: " + (_look.enabled ? "1" : "0");
}

void NQWorkWithLayoutActionBarItemWithBaseUIAction::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutActionBarItem::encodeWithCoder(coder);
    coder.encodeString(_look.themeClassName, themeClassNameKey);
    coder.encodeBool(_look.visible, visibleKey);
    coder.encodeBool(_look.enabled, enabledKey);
}

bool NQWorkWithLayoutActionBarItemWithBaseUIAction::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutActionBarItem::initWithCoder(coder)) {
        return false;
    }
    // There are two levels here too: an empty outer optional means the decode failed, while a
    // filled one holding none is an item without a theme class.
    auto themeClassName = NQDecodeNullableString(coder, themeClassNameKey);
    if (!themeClassName) {
        return false;
    }
    _look.themeClassName = std::move(*themeClassName);
    // A missing flag reads as false, although a new look starts with true. The encoder therefore
    // writes both flags whatever their value.
    _look.visible = coder.decodeBool(visibleKey).value_or(false);
    _look.enabled = coder.decodeBool(enabledKey).value_or(false);
    return true;
}
