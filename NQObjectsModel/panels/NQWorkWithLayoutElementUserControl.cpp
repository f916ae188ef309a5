#include "NQObjectsModel/panels/NQWorkWithLayoutElementUserControl.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementLeafHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementUserControl)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementUserControl, "uc")

namespace {
constexpr std::string_view userControlTypeKey = "userControlType.nq";
constexpr std::string_view tablesKey = "userControlInnerTables.nq";
constexpr std::string_view customPropertiesKey = "customProperties.nq";
} // namespace

std::optional<NQError> NQWorkWithLayoutElementUserControl::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(NQWorkWithLayoutElement::initalizeWithMetadataDictionary(reading, metadata, context));
    _userControlType = NQUtilities::nonEmptyStringFromObject(metadata["@ControlType"]);
    if (!_userControlType) {
        _userControlType = NQUtilities::nonEmptyStringFromObject(metadata["@controlType"]);
    }
    const NQValue custom =
        NQ_TRY(NQWorkWithLayoutElementLeafHelper::customPropertiesFromMetadata(reading, metadata, [this] {
            return NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
                invalidCustomPropertiesMessage, controlName());
        }));
    _customProperties =
        NQWorkWithLayoutElementLeafHelper::customPropertiesForControlType(_userControlType, custom);

    const NQValue tables = NQUtilities::arrayFromObject(metadata["table"]);
    if (tables.isAbsent()) {
        return std::nullopt;
    }
    auto inTables = reading.at("table");
    return reading.forEach(tables, [&](const NQValue& table) -> std::optional<NQError> {
        // Inner tables are plain tables: custom layout providers do not build them.
        auto built =
            NQ_TRY(NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
                reading, table, context));
        if (auto inner = std::dynamic_pointer_cast<NQWorkWithLayoutElementTable>(built)) {
            _tables.push_back(std::move(inner));
        }
        return std::nullopt;
    });
}

std::vector<std::shared_ptr<NQLayoutElementTable>>
NQWorkWithLayoutElementUserControl::layoutElementUserControlContainerTables() const {
    return {_tables.begin(), _tables.end()};
}

std::string NQWorkWithLayoutElementUserControl::description() const {
    return NQWorkWithLayoutElement::description() +
           "\n\tuserControlType: " + NQDescriptionText(_userControlType) +
           "\n\ttables: " + NQPanelListDescription(_tables) +
           "\n\tcustomProperties: " + NQPanelObjectDescription(_customProperties);
}

void NQWorkWithLayoutElementUserControl::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElement::encodeWithCoder(coder);
    coder.encodeString(_userControlType, userControlTypeKey);
    if (!_tables.empty()) {
        coder.encodeObjectArray(_tables, tablesKey);
    }
    coder.encodeObject(_customProperties, customPropertiesKey);
}

bool NQWorkWithLayoutElementUserControl::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElement::initWithCoder(coder)) {
        return false;
    }
    auto userControlType = NQDecodeNullableString(coder, userControlTypeKey);
    std::optional<Tables> tables = coder.containsValueForKey(tablesKey)
                                       ? coder.decodeObjectArray<NQWorkWithLayoutElementTable>(tablesKey)
                                       : std::optional(Tables());
    auto customProperties = NQDecodeOptionalObject<NQCodingPropertiesObject>(coder, customPropertiesKey);
    if (!userControlType || !tables || !customProperties) {
        return false;
    }
    _userControlType = std::move(*userControlType);
    _tables = std::move(*tables);
    _customProperties =
        *customProperties ? std::move(*customProperties) : std::make_shared<NQCodingPropertiesObject>();
    return true;
}
