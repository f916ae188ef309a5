#include "NQObjectsModel/panels/NQWorkWithLayoutActionBar.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItem.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutActionBar)

namespace {
constexpr std::string_view itemsKey = "actionBarItems.nq";
constexpr std::string_view showAppBarsKey = "showAppBars.nq";
constexpr std::string_view appBarsClassKey = "appBarsClass.nq";
constexpr std::string_view controlNameKey = "appControlName.nq";
constexpr std::string_view controlTypeKey = "appControlType.nq";
} // namespace

NQWorkWithLayoutActionBar::NQWorkWithLayoutActionBar(Fields fields)
    : _items(std::move(fields.items)), _showApplicationBars(fields.showApplicationBars),
      _applicationBarsClass(NQSharedValues::text(fields.applicationBarsClass)),
      _controlName(NQSharedValues::text(fields.controlName)),
      _controlType(NQSharedValues::text(fields.controlType)) {
    std::erase(_items, nullptr);
}

// The layouts read their action bars and action groups with this reader.
NQ_REGISTRATION(LayoutActionBarReader) {
    using Manager = NQWorkWithLayoutsManager;
    Manager::actionBarReaders().add(
        std::string(Manager::actionBarSlot),
        {"layout action bars",
         decltype(Manager::ActionBarReader::read)::concurrent(
             [](NQReadContext& reading, const NQValue& metadata,
                const NQWorkWithLayoutModelLoadContext& context) -> NQResult<std::shared_ptr<NQObject>> {
                 return NQ_TRY(NQWorkWithLayoutActionBar::workWithLayoutActionBarFromMetadata(
                     reading, metadata, &context));
             })});
}

NQResult<std::shared_ptr<NQWorkWithLayoutActionBar>>
NQWorkWithLayoutActionBar::workWithLayoutActionBarFromMetadata(
    NQReadContext& reading, const NQValue& metadata, const NQWorkWithLayoutModelLoadContext* context) {
    const auto notAnObject = [&] { return reading.located(NQError(NQModelErrorDomain, 0)); };
    if (!metadata.isDictionary()) {
        return NQFailure(notAnObject());
    }
    Fields fields;
    fields.showApplicationBars = NQUtilities::boolFromValue(metadata["@showApplicationBars"], true);
    const NQValue& barsClass =
        metadata.contains("@applicationBarsClass") ? metadata["@applicationBarsClass"] : metadata["@class"];
    fields.applicationBarsClass =
        barsClass.isString() ? NQUtilities::nonEmptyStringFromObject(barsClass) : std::nullopt;
    fields.controlName = NQUtilities::stringFromObject(metadata["@controlName"]);
    fields.controlType = NQUtilities::stringFromObject(metadata["@controlType"]);
    const NQValue items = NQUtilities::arrayFromObject(metadata["action"]);
    if (!items.isAbsent()) {
        auto inItems = reading.at("action");
        NQ_TRY_VOID(reading.forEach(items, [&](const NQValue& entry) -> std::optional<NQError> {
            if (!entry.isDictionary()) {
                return notAnObject();
            }
            fields.items.push_back(
                NQ_TRY(NQWorkWithLayoutActionBarItem::workWithLayoutActionBarItemWithMetadata(reading, entry,
                                                                                              context)));
            return std::nullopt;
        }));
    }
    return std::make_shared<NQWorkWithLayoutActionBar>(std::move(fields));
}

void NQWorkWithLayoutActionBar::addWorkWithLayoutActionBarItem(
    std::shared_ptr<NQWorkWithLayoutActionBarItem> item) {
    if (item) {
        _items.push_back(std::move(item));
    }
}

std::vector<std::shared_ptr<NQLayoutActionBarItem>> NQWorkWithLayoutActionBar::layoutActionBarItems() const {
    return {_items.begin(), _items.end()};
}

std::string NQWorkWithLayoutActionBar::description() const {
    return NQObject::description() + "\n\titems: " + NQPanelListDescription(_items) +
           "\n\tshowAppBars: " + (_showApplicationBars ? "1" : "0") +
           "\n\tappBarsClass: " + NQDescriptionText(NQSharedValues::textOf(_applicationBarsClass)) +
           "\n\tcontrolName: " + NQDescriptionText(NQSharedValues::textOf(_controlName)) +
           "\n\tcontrolType: " + NQDescriptionText(NQSharedValues::textOf(_controlType));
}

void NQWorkWithLayoutActionBar::encodeWithCoder(NQKeyedArchiver& coder) const {
    if (!_items.empty()) {
        coder.encodeObjectArray(_items, itemsKey);
    }
    coder.encodeBool(_showApplicationBars, showAppBarsKey);
    NQEncodeKeptText(coder, _applicationBarsClass, appBarsClassKey);
    NQEncodeKeptText(coder, _controlName, controlNameKey);
    NQEncodeKeptText(coder, _controlType, controlTypeKey);
}

bool NQWorkWithLayoutActionBar::initWithCoder(NQKeyedUnarchiver& coder) {
    std::optional<Items> items = coder.containsValueForKey(itemsKey)
                                     ? coder.decodeObjectArray<NQWorkWithLayoutActionBarItem>(itemsKey)
                                     : std::optional(Items());
    auto applicationBarsClass = NQDecodeNullableString(coder, appBarsClassKey);
    auto controlName = NQDecodeNullableString(coder, controlNameKey);
    auto controlType = NQDecodeNullableString(coder, controlTypeKey);
    if (!items || !applicationBarsClass || !controlName || !controlType) {
        return false;
    }
    _items = std::move(*items);
    _showApplicationBars = coder.decodeBool(showAppBarsKey).value_or(false);
    _applicationBarsClass = NQSharedValues::text(*applicationBarsClass);
    _controlName = NQSharedValues::text(*controlName);
    _controlType = NQSharedValues::text(*controlType);
    return true;
}
