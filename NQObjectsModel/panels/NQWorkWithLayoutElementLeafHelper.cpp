/*
 * Turns the metadata shared by leaf elements into a text format and a custom properties object.
 * Properties go through two steps: they are first checked to be a dictionary or nothing, then
 * wrapped for keeping, with the host's control model rewriting them when a control type is known.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementLeafHelper.h"

#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQControlModelService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQReadContext.h"

NQLayoutElementTextFormat
NQWorkWithLayoutElementLeafHelper::textFormatFromMetadata(const NQLayoutElementMetadata& metadata) {
    // The match is exact and case-sensitive, so "html", an absent format and any other text give
    // Plain.
    return NQUtilities::nonEmptyStringFromObject(metadata["@format"]) == "HTML"
               ? NQLayoutElementTextFormat::HTML
               : NQLayoutElementTextFormat::Plain;
}

NQResult<NQValue> NQWorkWithLayoutElementLeafHelper::customPropertiesFromMetadata(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata,
    const std::function<NQError()>& invalidError) {
    const NQValue& custom = metadata["CustomProperties"];
    if (custom.isAbsent() || custom.isNull()) {
        return NQValue();
    }
    if (!custom.isDictionary()) {
        // The member joins the path before the error is located, so the position names
        // "CustomProperties" and not just its element.
        auto inCustom = reading.at("CustomProperties");
        return NQFailure(reading.located(invalidError()));
    }
    return custom;
}

std::shared_ptr<NQCodingPropertiesObject> NQWorkWithLayoutElementLeafHelper::customPropertiesForControlType(
    const std::optional<std::string>& controlType, const NQValue& customProperties) {
    // The result is never null: even absent properties are wrapped, and without a control type
    // they are wrapped unchanged.
    return std::make_shared<NQCodingPropertiesObject>(
        controlType ? NQObjectsModelServices::controlModelService()->transformControlType(*controlType,
                                                                                          customProperties)
                    : customProperties);
}
