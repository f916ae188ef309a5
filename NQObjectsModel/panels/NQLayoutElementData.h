#pragma once

#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQLayoutElementWithText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQCodingPropertiesObject;
class NQDynamicControlService;
class NQEntityDataFieldDescriptor;

// Where a data field shows its label.
enum class NQLayoutElementDataLabelPosition : uint8_t {
    None = 0,
    Left = 1,
    Top = 2,
    Right = 3,
    Bottom = 4,
    Float = 5,
};

// Whether a data field is read-only: as its metadata says, or as its panel decides.
enum class NQLayoutElementDataReadonly : uint8_t {
    True = 0,
    False = 1,
    Default = 2,
};

// The caption of the keyboard's enter key while a data field is edited.
enum class NQLayoutElementDataEnterKey : uint8_t {
    Default = 0,
    Go = 1,
    Search = 2,
    Send = 3,
    Done = 4,
    Next = 5,
    Join = 6,
};

// A data field bound to one of the panel's data elements, as the host reads it.
class NQLayoutElementData : public virtual NQLayoutElementWithAutoGrow,
                            public virtual NQLayoutElementWithText {
public:
    // The data element's name, without a leading "&".
    virtual std::string layoutElementDataName() const = 0;
    virtual std::optional<std::string> layoutElementFieldSpecifier() const = 0;
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> layoutElementDataFieldDescriptor() const = 0;
    // The user control that draws the field, none for the standard one.
    virtual std::optional<std::string> layoutElementDataUserControl() const = 0;
    virtual NQLayoutElementDataLabelPosition layoutElementDataLabelPosition() const = 0;
    // In the current language.
    virtual std::optional<std::string> layoutElementDataLabelCaption() const = 0;
    virtual std::optional<std::string> layoutElementDataControlPlaceholder() const = 0;
    // Never none.
    virtual std::shared_ptr<NQCodingPropertiesObject> layoutElementDataCustomProperties() const = 0;
    virtual bool layoutElementDataAutoLink() const = 0;
    virtual NQLayoutElementDataReadonly layoutElementDataReadonly() const = 0;
    // The services of its lookups, hidden codes (and their reverse) and suggestions.
    virtual std::shared_ptr<NQDynamicControlService> layoutElementDataDynamicDataService() const = 0;
    virtual std::shared_ptr<NQDynamicControlService> layoutElementDataDynamicDataServiceHideCode() const = 0;
    virtual std::shared_ptr<NQDynamicControlService>
    layoutElementDataDynamicDataServiceHideCodeReverse() const = 0;
    virtual std::shared_ptr<NQDynamicControlService> layoutElementDataDynamicDataServiceSuggest() const = 0;
    virtual NQLayoutElementDataEnterKey layoutElementDataEnterKeyCaption() const = 0;
    // The event the enter key runs, or what the metadata says instead ("<Go To Next Field>").
    virtual std::optional<std::string> layoutElementDataEnterEvent() const = 0;
};
