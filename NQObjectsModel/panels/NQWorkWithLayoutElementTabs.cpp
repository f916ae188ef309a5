/*
 * Builds a tab control from metadata, searches its pages and archives it. Reading goes item by
 * item: the attributes and table of an item become a page, the pages are collected in _tabs, and
 * their tables are handed to the container as its children. Pages are not layout elements, so
 * searches by type go through them to their tables. A control needs at least one page, a rule kept
 * both when reading metadata and when restoring an archive.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTabs.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTab.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementTabs)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementTabs, "tab")

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;

constexpr std::string_view tabsKey = "tabs.nq";
constexpr std::string_view tabsBehaviorKey = "tabsBehavior.nq";
constexpr std::string_view moreSelectedKey = "moreSel.nq";
constexpr std::string_view moreUnselectedKey = "morUnsel.nq";
constexpr std::string_view scrollLeftKey = "scrollLeft.nq";
constexpr std::string_view scrollRightKey = "scrollRight.nq";
constexpr std::string_view tabsNavigationKey = "tabsNavigation.nq";

// Reduces an image reference to the object name; used for the pages' images as well as the
// control's own buttons and indicators.
std::optional<std::string> imageName(const NQValue& value) {
    return NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, value);
}

std::optional<std::string> text(const NQValue& value) {
    return NQUtilities::nonEmptyStringFromObject(value);
}

// A page's keys, its table, then the page (which takes the next id).
NQResult<std::shared_ptr<NQWorkWithLayoutElementTab>>
tabFromMetadata(NQReadContext& reading, const NQValue& item,
                const NQWorkWithLayoutElement::Context* context) {
    // An item that is not a dictionary fails the control instead of being skipped, so no page goes
    // missing unnoticed.
    if (!item.isDictionary()) {
        return NQFailure(reading.located(Helper::defaultModelErrorWithDeveloperDescription(
            NQWorkWithLayoutElementTabs::invalidTabMessage)));
    }
    NQWorkWithLayoutElementTab::Fields fields{
        .controlName = text(item["@itemControlName"]),
        .caption = text(item["@caption"]),
        .imageStr = imageName(item["@image"]),
        .unselectedImageStr = imageName(item["@unselectedImage"]),
        .imagePosition = NQActionUIImagePositionFromString(text(item["@imagePosition"]),
                                                           NQActionUIImagePosition::AboveText),
        .tabElement = nullptr,
        .unselClassFullName = text(item["@class"]),
        .selClassFullName = text(item["@selClass"]),
        .visible = NQUtilities::boolFromValue(item["@visible"], true),
        .enabled = NQUtilities::boolFromValue(item["@itemEnabled"], true),
    };
    // Keeps "table" in the reading position until the function returns, so an error inside the
    // table is located there. It needs a name: a temporary would end at once and take the position
    // with it.
    auto inTable = reading.at("table");
    fields.tabElement = std::static_pointer_cast<NQWorkWithLayoutElementTable>(
        NQ_TRY(NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
            reading, item["table"], context)));
    // The page is made last, so a table that fails costs no page id, and the page's id is taken
    // after the reading of its table.
    return std::make_shared<NQWorkWithLayoutElementTab>(std::move(fields));
}

} // namespace

std::optional<NQError> NQWorkWithLayoutElementTabs::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    NQ_TRY_VOID(
        NQWorkWithLayoutElementContainer::initalizeWithMetadataDictionary(reading, metadata, context));
    // Only the exact text "Scroll" turns scrolling on; a missing value or another spelling gives
    // the default behavior.
    _tabsBehavior = metadata["@tabsBehavior"].asString() == "Scroll" ? NQLayoutElementTabsBehavior::Scroll
                                                                     : NQLayoutElementTabsBehavior::Default;
    _tabsNavigation = NQUtilities::boolFromValue(metadata["@tabsNavigation"]);
    _moreButtonSelected = imageName(metadata["@moreButtonSelectedImage"]);
    _moreButtonUnselected = imageName(metadata["@moreButtonUnselectedImage"]);
    _scrollLeftIndicator = imageName(metadata["@scrollLeftIndicator"]);
    _scrollRightIndicator = imageName(metadata["@scrollRightIndicator"]);
    readExpandableBounds(metadata);
    return std::nullopt;
}

NQResult<NQWorkWithLayoutElementContainer::Children>
NQWorkWithLayoutElementTabs::initializeChildElementsWithMetadata(NQReadContext& reading,
                                                                 const NQLayoutElementMetadata& metadata,
                                                                 const Context* context) {
    const NQValue items = NQUtilities::arrayFromObject(metadata["item"]);
    {
        // The block ends the "item" position before the test for no pages, so that error is
        // located at the tab control itself and not inside its items.
        auto inItems = reading.at("item");
        NQ_TRY_VOID(reading.forEach(items, [&](const NQValue& item) -> std::optional<NQError> {
            // A page is added only once it has been read whole; an error leaves the lambda first.
            // Pages are appended to what _tabs holds, so the method expects to start with it
            // empty.
            _tabs.push_back(NQ_TRY(tabFromMetadata(reading, item, context)));
            return std::nullopt;
        }));
    }
    // Covers both a missing "item" and an empty list. The control name goes into the message to
    // tell which control is meant.
    if (_tabs.empty()) {
        return NQFailure(
            reading.located(Helper::defaultModelErrorWithDeveloperDescription(noTabsMessage, controlName())));
    }
    // Three pages give three children in the same order. The tables are shared and not copied, so
    // a page and the container refer to the same object.
    Children children;
    children.reserve(_tabs.size());
    for (const auto& tab : _tabs) {
        children.push_back(tab->tabElement());
    }
    return children;
}

std::vector<std::shared_ptr<NQLayoutElementTab>> NQWorkWithLayoutElementTabs::layoutElementTabs() const {
    // Makes a new vector of interface pointers at each call; the pages themselves are shared with
    // the control.
    return {_tabs.begin(), _tabs.end()};
}

// The direct children are the pages' tables. A plain table therefore answers a search for Table at
// once, while a search for Row needs the recursive form. The search stops at the first match.
bool NQWorkWithLayoutElementTabs::hasChildOfType(NQLayoutElementType type, bool recursive) const {
    for (const auto& tab : _tabs) {
        const auto& table = tab->tabElement();
        if (table->layoutElementType() == type || (recursive && table->hasChildOfType(type, true))) {
            return true;
        }
    }
    return false;
}

std::vector<std::shared_ptr<NQLayoutElement>>
NQWorkWithLayoutElementTabs::childrenOfType(NQLayoutElementType type, bool recursive) const {
    std::vector<std::shared_ptr<NQLayoutElement>> found;
    for (const auto& tab : _tabs) {
        const auto& table = tab->tabElement();
        // A matching table is added before what lies inside it, and one page is finished before
        // the next begins. With two pages A and B, a recursive search for tables gives A's table,
        // the matches within it, then B's table and its matches.
        if (table->layoutElementType() == type) {
            found.push_back(table);
        }
        // The search goes on inside a table that has matched itself, so nested elements of the
        // same type are found too.
        if (recursive) {
            auto inside = table->childrenOfType(type, true);
            found.insert(found.end(), inside.begin(), inside.end());
        }
    }
    return found;
}

// The shared bounds are written last, by the counterpart of the call that reads them in
// initWithCoder.
void NQWorkWithLayoutElementTabs::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElementContainer::encodeWithCoder(coder);
    coder.encodeObjectArray(_tabs, tabsKey);
    coder.encodeInteger(static_cast<uint8_t>(_tabsBehavior), tabsBehaviorKey);
    coder.encodeString(_moreButtonSelected, moreSelectedKey);
    coder.encodeString(_moreButtonUnselected, moreUnselectedKey);
    coder.encodeString(_scrollLeftIndicator, scrollLeftKey);
    coder.encodeString(_scrollRightIndicator, scrollRightKey);
    coder.encodeBool(_tabsNavigation, tabsNavigationKey);
    encodeExpandableBounds(coder);
}

bool NQWorkWithLayoutElementTabs::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElementContainer::initWithCoder(coder)) {
        return false;
    }
    auto tabs = coder.decodeObjectArray<NQWorkWithLayoutElementTab>(tabsKey);
    auto behavior = NQDecodeOptionalUInt8(coder, tabsBehaviorKey);
    auto moreSelected = NQDecodeNullableString(coder, moreSelectedKey);
    auto moreUnselected = NQDecodeNullableString(coder, moreUnselectedKey);
    auto scrollLeft = NQDecodeNullableString(coder, scrollLeftKey);
    auto scrollRight = NQDecodeNullableString(coder, scrollRightKey);
    // The range check has to precede the cast to the enumeration below, and an empty page list is
    // refused as it is in metadata. decodeExpandableBounds stands last because it works on this
    // element directly: it runs only when the values before it have been accepted.
    if (!tabs || tabs->empty() || !behavior ||
        *behavior > static_cast<uint8_t>(NQLayoutElementTabsBehavior::Scroll) || !moreSelected ||
        !moreUnselected || !scrollLeft || !scrollRight || !decodeExpandableBounds(coder)) {
        return false;
    }
    _tabs = std::move(*tabs);
    _tabsBehavior = static_cast<NQLayoutElementTabsBehavior>(*behavior);
    _moreButtonSelected = std::move(*moreSelected);
    _moreButtonUnselected = std::move(*moreUnselected);
    _scrollLeftIndicator = std::move(*scrollLeft);
    _scrollRightIndicator = std::move(*scrollRight);
    // A missing key does not refuse the archive; navigation is then off.
    _tabsNavigation = coder.decodeBool(tabsNavigationKey).value_or(false);
    return true;
}
