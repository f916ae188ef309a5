/*
 * Translates the control names of metadata and the stored numeric codes into control types, giving
 * none for input it does not know.
 */
#include "NQObjectsModel/datatypes/NQAttributeControlType.h"

#include <utility>

namespace {

constexpr std::pair<std::string_view, NQAttributeControlType> controlNames[] = {
    {"edit", NQAttributeControlType::Edit},
    {"combo box", NQAttributeControlType::ComboBox},
    {"radio button", NQAttributeControlType::RadioButton},
    {"check box", NQAttributeControlType::CheckBox},
    {"dynamic combo box", NQAttributeControlType::DynamicComboBox},
    {"list box", NQAttributeControlType::ListBox},
    {"dynamic list box", NQAttributeControlType::DynamicListBox},
};

} // namespace

std::optional<NQAttributeControlType> NQAttributeControlTypeFromString(std::string_view text) {
    for (const auto& [name, control] : controlNames) {
        if (name == text) {
            return control;
        }
    }
    return std::nullopt;
}

// The check comes before the cast and on the full 64 bits, so 256 is refused rather than cut down
// to 0 (Edit). It relies on the codes running without gaps up to DynamicListBox: 6 passes, 7 gives
// none.
std::optional<NQAttributeControlType> NQAttributeControlTypeFromRawValue(uint64_t rawValue) {
    if (rawValue > static_cast<uint8_t>(NQAttributeControlType::DynamicListBox)) {
        return std::nullopt;
    }
    return static_cast<NQAttributeControlType>(rawValue);
}
