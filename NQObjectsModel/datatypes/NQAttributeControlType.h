#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The user-interface control of an attribute.
enum class NQAttributeControlType : uint8_t {
    Edit = 0, // also the default
    ComboBox = 1,
    RadioButton = 2,
    CheckBox = 3,
    DynamicComboBox = 4,
    ListBox = 5,
    DynamicListBox = 6,
};

// The control a metadata "Control" text names, compared exactly ("combo box",
// "dynamic list box", ...); none for any other text.
std::optional<NQAttributeControlType> NQAttributeControlTypeFromString(std::string_view text);
// The control of a raw value from 0 to 6; none for any other.
std::optional<NQAttributeControlType> NQAttributeControlTypeFromRawValue(uint64_t rawValue);
