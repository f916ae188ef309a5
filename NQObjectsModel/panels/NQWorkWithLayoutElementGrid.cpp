/*
 * Builds a grid from layout metadata or from an archive and answers queries about its item
 * layouts. Both ways in run the container's part first, then fill a map of tables under
 * lower-cased names and require the default name to be in it, so a grid that was read successfully
 * has a default table to fall back on. Most plain texts pass through one shared field table that
 * drives metadata reading, encoding and decoding alike. Metadata problems come back as located
 * errors, while a bad archive just yields false.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementGrid.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQCodingPropertiesObject.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementGrid)
NQ_REGISTER_LAYOUT_ELEMENT_KIND(NQWorkWithLayoutElementGrid, "grid")

namespace {

using Helper = NQWorkWithLayoutElementMetadataHelper;
using ShowSelector = NQLayoutElementGridShowSelector;
using SelectionType = NQLayoutElementGridSelectionType;

// These keys are shared by encodeWithCoder and initWithCoder. Renaming one makes existing archives
// look as if they lacked the value: the flags and the page size then fall back to defaults, but
// missing layouts or a missing default name refuse the archive.
constexpr std::string_view layoutsKey = "res.nq";
constexpr std::string_view defaultLayoutNameKey = "defaultItemTableLayoutName.nq";
constexpr std::string_view defaultSelectedLayoutNameKey = "defaultSelectedItemTableLayoutName.nq";
constexpr std::string_view rowsPerPageKey = "rpp.nq";
constexpr std::string_view showSelectorKey = "showSelector.nq";
constexpr std::string_view selectionTypeKey = "selectionType.nq";
constexpr std::string_view autoGrowKey = "autoGrow.nq";
constexpr std::string_view customPropertiesKey = "customProperties.nq";
constexpr std::string_view pullToRefreshKey = "pullToRefresh.nq";
constexpr std::string_view inverseLoadKey = "inverseLoad.nq";
constexpr std::string_view multipleSelectionKey = "enableMultipleSelection.nq";

// Both names are compared with lower-cased text, so they must stay lower case themselves; "(None)"
// in the metadata matches the second one.
constexpr std::string_view defaultLayoutName = "default";
constexpr std::string_view noSelectedLayoutName = "(none)";

std::optional<std::string> text(const NQValue& value) {
    return NQUtilities::nonEmptyStringFromObject(value);
}

// Layout names and the references to them both go through here, which makes them match whatever
// their case: "Row" and "ROW" both become "row".
std::optional<std::string> lowercasedText(const NQValue& value) {
    const auto found = text(value);
    return found ? std::optional(NQString::lowercase(*found)) : std::nullopt;
}

constexpr std::pair<std::string_view, SelectionType> selectionTypes[] = {
    {"Auto deselect", SelectionType::AutoDeselect},
    {"No selection", SelectionType::AutoDeselect},
    {"Keep selection while executing", SelectionType::KeepWhileExecuting},
    {"Keep until new selection", SelectionType::KeepUntilNewSelection},
};

} // namespace

// A text added here is read, encoded and decoded without touching those methods. An empty metadata
// key keeps a field out of the generic metadata loop, for fields that
// initalizeWithMetadataDictionary sets under its own conditions, but it is still archived.
const std::vector<NQWorkWithLayoutElementGrid::TextField>& NQWorkWithLayoutElementGrid::textFields() {
    using Grid = NQWorkWithLayoutElementGrid;
    static const std::vector<TextField> fields{
        {&Grid::_collection, "@collection", "col.nq"},
        {&Grid::_dataInSelection, "@dataInSelection", "dis.nq"},
        {&Grid::_defaultAction, "@defaultAction", "da.nq"},
        {&Grid::_controlType, "@ControlType", "ct.nq"},
        {&Grid::_emptyDataSetBackground, "@emptyDataSetBackground", "edsb.nq"},
        {&Grid::_emptyDataSetBackgroundClassName, "@emptyDataSetBackgroundClass", "edsbcn.nq"},
        {&Grid::_emptyDataSetText, "@emptyDataSetText", "edst.nq"},
        {&Grid::_emptyDataSetTextClassName, "@emptyDataSetTextClass", "edstcn.nq"},
        {&Grid::_dataProviderName, "@DataProvider", "dpn.nq"},
        {&Grid::_selectionFlagDataElement, "", "selectionFlag.nq"},
        {&Grid::_selectionFlagFieldSpecifier, "", "selectionFlagFieldSpecifier.nq"},
        {&Grid::_defaultSelectedItemTableLayoutName, "", defaultSelectedLayoutNameKey},
    };
    return fields;
}

// Results are -1, 0 or a positive count. For example "20" gives 20, "-5" gives -1, true gives 1,
// and a text with no number in it gives 0, the same as "<unlimited>".
int64_t NQWorkWithLayoutElementGrid::rowsPerPageFromMetadata(const NQValue& value) {
    if (value.isString()) {
        if (value.stringView() == "<default>") {
            return -1;
        }
        if (value.stringView() == "<unlimited>") {
            return 0;
        }
    } else if (value.isBoolean()) {
        return value.asBoolean() ? 1 : 0;
    } else if (!value.isNumber()) {
        return -1;
    }
    // Reached by numbers and by texts other than the two markers; each negative result is folded
    // into -1.
    const int64_t rows = NQUtilities::integerFromValue(value).value_or(0);
    return rows < 0 ? -1 : rows;
}

// The comparison is case-sensitive, so "always" or "no" in lower case counts as any other text and
// gives OnAction.
NQLayoutElementGridShowSelector NQWorkWithLayoutElementGrid::showSelectorFromMetadata(const NQValue& value) {
    const auto selector = value.asString();
    if (!selector || *selector == "No") {
        return ShowSelector::Never;
    }
    return *selector == "Always" ? ShowSelector::Always : ShowSelector::OnAction;
}

NQLayoutElementGridSelectionType
NQWorkWithLayoutElementGrid::selectionTypeFromMetadata(const NQValue& value) {
    // An absent name equals no entry of the table, so it leaves the loop and gets the platform
    // default just as an unknown name does.
    const auto name = text(value);
    for (const auto& [typeName, type] : selectionTypes) {
        if (name == typeName) {
            return type;
        }
    }
    return SelectionType::PlatformDefault;
}

// The location comes from the reading context at the moment of the call, so callers open the
// matching reading.at scope before calling this.
NQError NQWorkWithLayoutElementGrid::gridError(NQReadContext& reading, std::string_view message) const {
    return reading.located(Helper::defaultModelErrorWithDeveloperDescription(message, controlName()));
}

std::optional<NQError> NQWorkWithLayoutElementGrid::initalizeWithMetadataDictionary(
    NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) {
    // An error from the container ends the read here, before any of the grid's own members are
    // set.
    NQ_TRY_VOID(
        NQWorkWithLayoutElementContainer::initalizeWithMetadataDictionary(reading, metadata, context));
    const NQValue entries = NQUtilities::arrayFromObject(metadata["table"]);
    // Only the kind is tested here. An array without entries passes and fails further down, when
    // the default layout is not found.
    if (!entries.isArray()) {
        return gridError(reading, noItemLayoutMessage);
    }
    {
        // The guard lives only inside this block, so errors raised after it are no longer located
        // under "table".
        auto inTables = reading.at("table");
        NQ_TRY_VOID(reading.forEach(entries, [&](const NQValue& entry) -> std::optional<NQError> {
            if (!entry.isDictionary()) {
                return gridError(reading, invalidItemLayoutMessage);
            }
            // The cast does no check at run time; it relies on the template argument asking for a
            // table. A failure inside the layout is returned as it is, without going through
            // gridError.
            auto table = std::static_pointer_cast<NQWorkWithLayoutElementTable>(NQ_TRY(
                workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(reading, entry, context)));
            // An entry without a name takes the key "default", so it collides with one named
            // "Default", and the later of the two is kept.
            _layoutElementsByName.insert_or_assign(
                lowercasedText(entry["@layoutName"]).value_or(std::string(defaultLayoutName)),
                std::move(table));
            return std::nullopt;
        }));
    }
    // Without "@defaultTable" the grid needs a layout that is unnamed or called "default". If its
    // only layouts are "row" and "alt", the read fails below.
    _defaultItemTableLayoutName =
        lowercasedText(metadata["@defaultTable"]).value_or(std::string(defaultLayoutName));
    const auto found = _layoutElementsByName.find(_defaultItemTableLayoutName);
    if (found == _layoutElementsByName.end()) {
        auto inDefault = reading.at("@defaultTable");
        return gridError(reading, defaultItemLayoutNotFoundMessage);
    }
    _defaultItemTableLayout = found->second;
    // The name is dropped before it is checked when there are fewer than two layouts, so an
    // unknown name is then no error. With "row" and "alt", "Alt" is kept as "alt", "(none)" leaves
    // no name, and "other" fails.
    std::optional<std::string> selected = lowercasedText(metadata["@defaultSelectedItemLayout"]);
    if (selected == noSelectedLayoutName || _layoutElementsByName.size() < 2) {
        selected.reset();
    } else if (selected && !_layoutElementsByName.contains(*selected)) {
        auto inSelected = reading.at("@defaultSelectedItemLayout");
        return gridError(reading, defaultSelectedItemLayoutNotFoundMessage);
    }
    _defaultSelectedItemTableLayoutName = NQSharedValues::text(selected);
    const NQValue& customProperties = metadata["CustomProperties"];
    // An empty dictionary is treated like a missing one: the pointer stays null, so callers must
    // test it.
    if (customProperties.isDictionary() && !customProperties.empty()) {
        _customProperties = std::make_shared<NQCodingPropertiesObject>(customProperties);
    }
    // Rows without a metadata key must be skipped, or this loop would overwrite the selected
    // layout name stored just above.
    for (const TextField& field : textFields()) {
        if (!field.metadataKey.empty()) {
            this->*field.field = NQSharedValues::text(text(metadata.value()[field.metadataKey]));
        }
    }
    _rowsPerPage = rowsPerPageFromMetadata(metadata["@rows"]);
    _enableMultipleSelection = Helper::workWithLayoutElementEnableMultipleSelectionFromMetadata(metadata);
    // Without multiple selection these keys are not read, and the selector and flag keep their
    // initial values, Never and absent, even if the metadata gives others.
    if (_enableMultipleSelection) {
        _showSelector = showSelectorFromMetadata(metadata["@showSelector"]);
        _selectionFlagDataElement = NQSharedValues::text(text(metadata["@selectionFlag"]));
        _selectionFlagFieldSpecifier = NQSharedValues::text(text(metadata["@selectionFlagFieldSpecifier"]));
    }
    _selectionType = selectionTypeFromMetadata(metadata["@selectionType"]);
    _autoGrow = Helper::workWithLayoutElementAutoGrowFromMetadata(metadata, true);
    _pullToRefresh = Helper::workWithLayoutElementPullToRefreshFromMetadata(metadata);
    _inverseLoading = Helper::workWithLayoutElementInverseLoadingFromMetadata(metadata);
    readExpandableBounds(metadata);
    return std::nullopt;
}

// The name is looked up as given, while the keys are lower-cased: "row" finds its table, but "Row"
// gets the default one, as does no name or an unknown one.
std::shared_ptr<NQLayoutElementTable> NQWorkWithLayoutElementGrid::layoutElementRootElementWithLayoutName(
    const std::optional<std::string>& name) const {
    if (name) {
        if (auto found = _layoutElementsByName.find(*name); found != _layoutElementsByName.end()) {
            return found->second;
        }
    }
    return _defaultItemTableLayout;
}

// Null until the grid has been read from metadata or an archive.
std::shared_ptr<NQLayoutElementTable> NQWorkWithLayoutElementGrid::layoutElementRootElement() const {
    return _defaultItemTableLayout;
}

// Translated on each call rather than when read, so the member and the archive keep the text as
// the metadata gave it.
std::optional<std::string> NQWorkWithLayoutElementGrid::layoutElementGridEmptyDataSetText() const {
    return _emptyDataSetText.isString()
               ? NQResources::translationFor(NQSharedValues::textOf(_emptyDataSetText))
               : std::nullopt;
}

// Builds a new collection for the caller; changing it leaves the grid's map alone, though both
// point to the same tables.
NQLayoutElementGrid::ItemLayouts
NQWorkWithLayoutElementGrid::layoutElementGridElementRootElementsByLayoutName() const {
    return {_layoutElementsByName.begin(), _layoutElementsByName.end()};
}

void NQWorkWithLayoutElementGrid::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithLayoutElementContainer::encodeWithCoder(coder);
    for (const TextField& field : textFields()) {
        NQEncodeKeptText(coder, this->*field.field, field.archiveKey);
    }
    coder.encodeObjectDictionary(_layoutElementsByName, layoutsKey);
    coder.encodeString(_defaultItemTableLayoutName, defaultLayoutNameKey);
    coder.encodeInteger(_rowsPerPage, rowsPerPageKey);
    // The selector and selection type are stored as their numeric values, so reordering the
    // enumerators would change what existing archives mean.
    coder.encodeInteger(static_cast<uint8_t>(_showSelector), showSelectorKey);
    coder.encodeInteger(static_cast<uint8_t>(_selectionType), selectionTypeKey);
    coder.encodeBool(_autoGrow, autoGrowKey);
    coder.encodeObject(_customProperties, customPropertiesKey);
    coder.encodeBool(_pullToRefresh, pullToRefreshKey);
    coder.encodeBool(_inverseLoading, inverseLoadKey);
    coder.encodeBool(_enableMultipleSelection, multipleSelectionKey);
    encodeExpandableBounds(coder);
}

// Texts are stored as they are decoded, the other values only after the checks below, so a grid
// that returns false may be partly filled and must not be used.
bool NQWorkWithLayoutElementGrid::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithLayoutElementContainer::initWithCoder(coder)) {
        return false;
    }
    for (const TextField& field : textFields()) {
        // Two levels of absence: an empty outer result means decoding failed and refuses the
        // archive, while an empty inner one is simply a text the grid does not have.
        auto value = NQDecodeNullableString(coder, field.archiveKey);
        if (!value) {
            return false;
        }
        this->*field.field = NQSharedValues::text(*value);
    }
    auto layouts = coder.decodeObjectDictionary<NQWorkWithLayoutElementTable, Tables>(layoutsKey);
    auto defaultName = coder.decodeString(defaultLayoutNameKey);
    auto showSelector = NQDecodeOptionalUInt8(coder, showSelectorKey);
    auto selectionType = NQDecodeOptionalUInt8(coder, selectionTypeKey);
    auto customProperties = NQDecodeOptionalObject<NQCodingPropertiesObject>(coder, customPropertiesKey);
    // The range tests rely on Always and KeepUntilNewSelection being the highest values of their
    // enums; a new enumerator after either needs its test moved. The contains test also protects
    // the at() call below, which throws for a missing key.
    if (!layouts || !defaultName || !layouts->contains(*defaultName) || !showSelector ||
        *showSelector > static_cast<uint8_t>(ShowSelector::Always) || !selectionType ||
        *selectionType > static_cast<uint8_t>(SelectionType::KeepUntilNewSelection) || !customProperties ||
        !decodeExpandableBounds(coder)) {
        return false;
    }
    _layoutElementsByName = std::move(*layouts);
    _defaultItemTableLayoutName = std::move(*defaultName);
    _defaultItemTableLayout = _layoutElementsByName.at(_defaultItemTableLayoutName);
    // Missing values here do not refuse the archive; the fallbacks match the member initializers
    // in the header and should change together with them.
    _rowsPerPage = coder.decodeInt64(rowsPerPageKey).value_or(-1);
    _showSelector = static_cast<ShowSelector>(*showSelector);
    _selectionType = static_cast<SelectionType>(*selectionType);
    _autoGrow = coder.decodeBool(autoGrowKey).value_or(true);
    _customProperties = std::move(*customProperties);
    _pullToRefresh = coder.decodeBool(pullToRefreshKey).value_or(false);
    _inverseLoading = coder.decodeBool(inverseLoadKey).value_or(false);
    _enableMultipleSelection = coder.decodeBool(multipleSelectionKey).value_or(false);
    return true;
}
