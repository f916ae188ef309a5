#pragma once

#include "NQFoundation/core/NQSharedValues.h"
#include "NQObjectsModel/panels/NQLayoutElementData.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQActionParameter;

// A data field of a layout, bound to one of the panel's data elements: its
// label, placeholder, read-only and enter-key settings, its custom properties
// as the host's control model keeps them, and the dynamic-data services its
// custom properties name.
class NQWorkWithLayoutElementData : public NQWorkWithLayoutElement, public NQLayoutElementData {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementData)

    using ServiceParameters = std::vector<std::shared_ptr<NQActionParameter>>;

    static constexpr std::string_view invalidFieldReferenceMessage =
        "Data layout element has an invalid field reference";

    // The empty element the factory or an archive fills.
    NQWorkWithLayoutElementData() = default;

    // "go", "search", "send", "done", "next" or "join", in any case; Default for anything else.
    static NQLayoutElementDataEnterKey enterTypeKeyFromValue(const NQValue& value);
    // "None", "Platform Default" or "Left", "Top", "Right", "Bottom", "Float", with that case; Left
    // otherwise.
    static NQLayoutElementDataLabelPosition labelPositionTypeFrom(const NQValue& value);
    // "True" or "False", with that case; Default otherwise.
    static NQLayoutElementDataReadonly readonlyFrom(const NQValue& value);
    // The parameters of a service, one per input name in order, resolved
    // against the data elements; the control name says where in the errors.
    static NQResult<ServiceParameters>
    serviceParametersFromInputNames(const std::vector<std::string>& inputNames,
                                    const NQDataElementsByName* dataElementsByName,
                                    std::string_view controlName);

    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Data; }
    bool layoutElementAutoGrow() const override { return _autoGrow; }
    NQLayoutElementTextFormat layoutElementTextFormat() const override { return _format; }

    std::string layoutElementDataName() const override { return _dataElement; }
    std::optional<std::string> layoutElementFieldSpecifier() const override {
        return NQSharedValues::textOf(_fieldSpecifier);
    }
    std::shared_ptr<NQEntityDataFieldDescriptor> layoutElementDataFieldDescriptor() const override {
        return _fieldDescriptor;
    }
    std::optional<std::string> layoutElementDataUserControl() const override {
        return NQSharedValues::textOf(_userControlName);
    }
    NQLayoutElementDataLabelPosition layoutElementDataLabelPosition() const override {
        return _labelPosition;
    }
    std::optional<std::string> layoutElementDataLabelCaption() const override;
    std::optional<std::string> layoutElementDataControlPlaceholder() const override;
    std::shared_ptr<NQCodingPropertiesObject> layoutElementDataCustomProperties() const override {
        return _customProperties;
    }
    bool layoutElementDataAutoLink() const override { return _autolink; }
    NQLayoutElementDataReadonly layoutElementDataReadonly() const override { return _readonly; }
    std::shared_ptr<NQDynamicControlService> layoutElementDataDynamicDataService() const override {
        return _service;
    }
    std::shared_ptr<NQDynamicControlService> layoutElementDataDynamicDataServiceHideCode() const override {
        return _serviceHideCode;
    }
    std::shared_ptr<NQDynamicControlService>
    layoutElementDataDynamicDataServiceHideCodeReverse() const override {
        return _serviceHideCodeReverse;
    }
    std::shared_ptr<NQDynamicControlService> layoutElementDataDynamicDataServiceSuggest() const override {
        return _serviceSuggest;
    }
    NQLayoutElementDataEnterKey layoutElementDataEnterKeyCaption() const override { return _enterKeyCaption; }
    std::optional<std::string> layoutElementDataEnterEvent() const override {
        return NQSharedValues::textOf(_enterEvent);
    }

    std::string description() const override;

    // After the base's keys: "dataElement.nq" (required), "fieldSpec.nq",
    // "fieldDesc.nq", "customProperties.nq", "labelPosition.nq",
    // "labelCaption.nq", "controlPlaceholder.nq", "userControlName.nq",
    // "autolink.nq", "readonly.nq", "controlSvc.nq", "controlSvcHc.nq",
    // "controlSvcHcRev.nq", "controlSvcSg.nq", "autoGrow.nq", "enterkc.nq",
    // "enterev.nq", "format.nq". Codes outside their kinds are refused.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // The lookup, suggest, hide-code and reverse hide-code services the
    // custom properties name (NQWorkWithLayoutElementData+Services.cpp).
    std::optional<NQError> readServices(NQReadContext& reading, const Context* context);

    std::string _dataElement;
    NQValue _fieldSpecifier;
    std::shared_ptr<NQEntityDataFieldDescriptor> _fieldDescriptor;
    std::shared_ptr<NQCodingPropertiesObject> _customProperties;
    NQLayoutElementDataLabelPosition _labelPosition = NQLayoutElementDataLabelPosition::Left;
    NQValue _labelCaption;
    NQValue _controlPlaceholder;
    NQValue _userControlName;
    NQLayoutElementDataReadonly _readonly = NQLayoutElementDataReadonly::Default;
    bool _autolink = false;
    std::shared_ptr<NQDynamicControlService> _service;
    std::shared_ptr<NQDynamicControlService> _serviceHideCode;
    std::shared_ptr<NQDynamicControlService> _serviceHideCodeReverse;
    std::shared_ptr<NQDynamicControlService> _serviceSuggest;
    bool _autoGrow = false;
    NQLayoutElementDataEnterKey _enterKeyCaption = NQLayoutElementDataEnterKey::Default;
    NQValue _enterEvent;
    NQLayoutElementTextFormat _format = NQLayoutElementTextFormat::Plain;
};
