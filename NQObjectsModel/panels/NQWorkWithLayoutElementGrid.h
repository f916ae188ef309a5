#pragma once

#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQLayoutElementGrid.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementWithExpandableBounds.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQWorkWithLayoutElementTable;

// A grid ("grid"): its item layouts (the plain tables under "table", keyed
// by their lower-cased "@layoutName", "default" without one; a later one of
// the same key replaces an earlier), the default one ("@defaultTable") and
// the one for a selected row, paging, selection, multiple selection with its
// selection flag, pull to refresh, inverse loading, the empty state, custom
// properties and expandable bounds. It has no children: the queries by kind
// do not look into its item layouts.
class NQWorkWithLayoutElementGrid : public NQWorkWithLayoutElementContainer,
                                    public NQWorkWithLayoutElementWithExpandableBounds,
                                    public virtual NQLayoutElementGrid {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementGrid)

    using Tables = std::map<std::string, std::shared_ptr<NQWorkWithLayoutElementTable>, std::less<>>;

    static constexpr std::string_view noItemLayoutMessage = "Grid layout element metadata has no item layout";
    static constexpr std::string_view invalidItemLayoutMessage =
        "Grid layout element has an item layout invalid metadata";
    static constexpr std::string_view defaultItemLayoutNotFoundMessage =
        "Grid layout element default item layout not found";
    static constexpr std::string_view defaultSelectedItemLayoutNotFoundMessage =
        "Grid layout element default selected item layout not found";

    NQWorkWithLayoutElementGrid() = default;

    // "<default>", a negative number, no value or a value that is neither
    // text nor number: -1; "<unlimited>": 0; else the number the text or
    // number (or Boolean) gives, 0 for a text that gives none.
    static int64_t rowsPerPageFromMetadata(const NQValue& value);
    // "Always" always; "No", no text or no value: never; any other text: on action.
    static NQLayoutElementGridShowSelector showSelectorFromMetadata(const NQValue& value);
    // "Auto deselect" and "No selection" deselect, "Keep selection while
    // executing" and "Keep until new selection" keep; anything else is the platform's default.
    static NQLayoutElementGridSelectionType selectionTypeFromMetadata(const NQValue& value);

    // Every error but an item layout's own names the control.
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Grid; }

    const Tables& layoutElementsByName() const { return _layoutElementsByName; }
    std::optional<std::string> dataInSelection() const { return NQSharedValues::textOf(_dataInSelection); }

    std::shared_ptr<NQLayoutElementTable>
    layoutElementRootElementWithLayoutName(const std::optional<std::string>& name) const override;
    std::shared_ptr<NQLayoutElementTable> layoutElementRootElement() const override;
    std::string layoutElementRootElementName() const override { return _defaultItemTableLayoutName; }
    std::optional<std::string> layoutElementGridDefaultSelectedRootElementName() const override {
        return NQSharedValues::textOf(_defaultSelectedItemTableLayoutName);
    }
    std::optional<std::string> layoutElementCollectionDataName() const override {
        return NQSharedValues::textOf(_collection);
    }
    std::optional<std::string> layoutElementGridDefaultAction() const override {
        return NQSharedValues::textOf(_defaultAction);
    }
    std::optional<std::string> layoutElementGridControlType() const override {
        return NQSharedValues::textOf(_controlType);
    }
    int64_t layoutElementGridRowsPerPage() const override { return _rowsPerPage; }
    std::optional<std::string> layoutElementGridEmptyDataSetBackground() const override {
        return NQSharedValues::textOf(_emptyDataSetBackground);
    }
    std::optional<std::string> layoutElementGridEmptyDataSetBackgroundClassName() const override {
        return NQSharedValues::textOf(_emptyDataSetBackgroundClassName);
    }
    std::optional<std::string> layoutElementGridEmptyDataSetText() const override;
    std::optional<std::string> layoutElementGridEmptyDataSetTextClassName() const override {
        return NQSharedValues::textOf(_emptyDataSetTextClassName);
    }
    std::optional<std::string> layoutElementGridDataProviderName() const override {
        return NQSharedValues::textOf(_dataProviderName);
    }
    NQLayoutElementGridShowSelector layoutElementGridShowSelector() const override { return _showSelector; }
    std::optional<std::string> layoutElementGridSelectionFlagDataName() const override {
        return NQSharedValues::textOf(_selectionFlagDataElement);
    }
    std::optional<std::string> layoutElementGridSelectionFlagFieldSpecifier() const override {
        return NQSharedValues::textOf(_selectionFlagFieldSpecifier);
    }
    NQLayoutElementGridSelectionType layoutElementGridSelectionType() const override {
        return _selectionType;
    }
    ItemLayouts layoutElementGridElementRootElementsByLayoutName() const override;
    std::shared_ptr<NQCodingPropertiesObject> layoutElementGridCustomProperties() const override {
        return _customProperties;
    }
    bool layoutElementGridPullToRefresh() const override { return _pullToRefresh; }
    bool layoutElementGridInverseLoading() const override { return _inverseLoading; }
    bool layoutElementGridEnableMultipleSelection() const override { return _enableMultipleSelection; }
    bool layoutElementAutoGrow() const override { return _autoGrow; }

    // The container's keys, then the grid's (the default item layout is
    // found again by its name): an archive without item layouts, without the
    // default's name or whose item layouts lack it, or with a code out of
    // range, is refused.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // The texts the grid keeps as the metadata gives them, as shared string
    // values (absent for none): where each is read (none for those read under
    // a condition) and archived.
    struct TextField {
        NQValue NQWorkWithLayoutElementGrid::*field;
        std::string_view metadataKey;
        std::string_view archiveKey;
    };
    static const std::vector<TextField>& textFields();

    NQError gridError(NQReadContext& reading, std::string_view message) const;

    NQValue _collection;
    NQValue _dataInSelection;
    Tables _layoutElementsByName;
    std::string _defaultItemTableLayoutName;
    std::shared_ptr<NQWorkWithLayoutElementTable> _defaultItemTableLayout;
    NQValue _defaultSelectedItemTableLayoutName;
    NQValue _defaultAction;
    NQValue _controlType;
    int64_t _rowsPerPage = -1;
    NQValue _emptyDataSetBackground;
    NQValue _emptyDataSetBackgroundClassName;
    NQValue _emptyDataSetText;
    NQValue _emptyDataSetTextClassName;
    NQValue _dataProviderName;
    NQLayoutElementGridShowSelector _showSelector = NQLayoutElementGridShowSelector::Never;
    NQValue _selectionFlagDataElement;
    NQValue _selectionFlagFieldSpecifier;
    NQLayoutElementGridSelectionType _selectionType = NQLayoutElementGridSelectionType::PlatformDefault;
    bool _autoGrow = true;
    std::shared_ptr<NQCodingPropertiesObject> _customProperties;
    bool _pullToRefresh = false;
    bool _inverseLoading = false;
    bool _enableMultipleSelection = false;
};
