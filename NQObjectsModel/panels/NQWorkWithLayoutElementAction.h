#pragma once

#include "NQFoundation/core/NQSharedValues.h"
#include "NQObjectsModel/panels/NQLayoutElementAction.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQEventDescriptor;

// A button of a layout that runs one of the panel's events, with the look
// the layout gives it or, where the layout says nothing, the look of the
// event's action. It is shown (and enabled) only when both allow it.
class NQWorkWithLayoutElementAction : public NQWorkWithLayoutElement, public NQLayoutElementAction {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementAction)

    static constexpr std::string_view invalidActionReferenceMessage =
        "Action layout element has an invalid action reference.";

    // The empty element the factory or an archive fills.
    NQWorkWithLayoutElementAction() = default;

    // Finds the event first, then reads the base's keys with the style class
    // of the action's look when the layout names none.
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;
    // The base's, with "visible" and "enabled" false where the action's look says so.
    NQResult<NQValue> workWithLayoutElementPropertiesFromMetadata(NQReadContext& reading,
                                                                  const NQLayoutElementMetadata& metadata,
                                                                  const Context* context) const override;

    const std::shared_ptr<NQEventDescriptor>& eventDescriptor() const { return _eventDescriptor; }
    // Untranslated.
    std::optional<std::string> caption() const { return NQSharedValues::textOf(_caption); }

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Action; }
    NQLayoutElementTextFormat layoutElementTextFormat() const override { return _format; }
    std::optional<std::string> layoutElementActionName() const override;
    std::shared_ptr<NQActionDescriptor> layoutElementActionDescriptor() const override;
    NQSize layoutElementActionSize() const override { return _size; }
    std::optional<std::string> layoutElementActionCaption() const override;
    std::optional<std::string> layoutElementActionImageName() const override {
        return NQSharedValues::textOf(_imageName);
    }
    std::optional<std::string> layoutElementActionDisabledImageName() const override {
        return NQSharedValues::textOf(_disabledImageName);
    }
    NQActionUIImagePosition layoutElementActionImagePosition() const override { return _imagePosition; }

    std::string description() const override;

    // After the base's keys: "eventDesc.nq" (required), "actionSize.nq" (the
    // text "{width, height}"), "actionCaption.nq", "actionImageName.nq",
    // "actionDisabledImageName.nq", "actionImagePosition.nq", "format.nq".
    // A negative or unreadable size, or a code outside its kind, is refused.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQEventDescriptor> _eventDescriptor;
    NQValue _caption;
    NQActionUIImagePosition _imagePosition = NQActionUIImagePosition::BeforeText;
    NQLayoutElementTextFormat _format = NQLayoutElementTextFormat::Plain;
    NQValue _imageName;
    NQValue _disabledImageName;
    NQSize _size;
};
