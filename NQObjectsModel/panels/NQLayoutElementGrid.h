#pragma once

#include "NQObjectsModel/panels/NQLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQLayoutElementWithExpandableBounds.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class NQCodingPropertiesObject;
class NQLayoutElementTable;

// When a grid shows the selector of its multiple selection.
enum class NQLayoutElementGridShowSelector : uint8_t {
    Never = 0,
    OnAction = 1,
    Always = 2,
};

// How a grid keeps the row the user selects.
enum class NQLayoutElementGridSelectionType : uint8_t {
    PlatformDefault = 0,
    AutoDeselect = 1,
    KeepWhileExecuting = 2,
    KeepUntilNewSelection = 3,
};

// A grid: the rows of a collection or data provider, each drawn with one of
// its item layouts chosen by name.
class NQLayoutElementGrid : public virtual NQLayoutElementContainer,
                            public virtual NQLayoutElementWithAutoGrow,
                            public virtual NQLayoutElementWithExpandableBounds {
public:
    using ItemLayouts = std::map<std::string, std::shared_ptr<NQLayoutElementTable>, std::less<>>;

    // The item layout of exactly that (lower-cased) name; the default one
    // for none or a name without an item layout.
    virtual std::shared_ptr<NQLayoutElementTable>
    layoutElementRootElementWithLayoutName(const std::optional<std::string>& name) const = 0;
    virtual std::shared_ptr<NQLayoutElementTable> layoutElementRootElement() const = 0;
    virtual std::string layoutElementRootElementName() const = 0;
    virtual std::optional<std::string> layoutElementGridDefaultSelectedRootElementName() const = 0;
    virtual std::optional<std::string> layoutElementCollectionDataName() const = 0;
    virtual std::optional<std::string> layoutElementGridDefaultAction() const = 0;
    virtual std::optional<std::string> layoutElementGridControlType() const = 0;
    // -1 for the platform's default, 0 for unlimited.
    virtual int64_t layoutElementGridRowsPerPage() const = 0;
    virtual std::optional<std::string> layoutElementGridEmptyDataSetBackground() const = 0;
    virtual std::optional<std::string> layoutElementGridEmptyDataSetBackgroundClassName() const = 0;
    // In the current language, at each call.
    virtual std::optional<std::string> layoutElementGridEmptyDataSetText() const = 0;
    virtual std::optional<std::string> layoutElementGridEmptyDataSetTextClassName() const = 0;
    virtual std::optional<std::string> layoutElementGridDataProviderName() const = 0;
    virtual NQLayoutElementGridShowSelector layoutElementGridShowSelector() const = 0;
    virtual std::optional<std::string> layoutElementGridSelectionFlagDataName() const = 0;
    virtual std::optional<std::string> layoutElementGridSelectionFlagFieldSpecifier() const = 0;
    virtual NQLayoutElementGridSelectionType layoutElementGridSelectionType() const = 0;
    virtual ItemLayouts layoutElementGridElementRootElementsByLayoutName() const = 0;
    virtual std::shared_ptr<NQCodingPropertiesObject> layoutElementGridCustomProperties() const = 0;
    virtual bool layoutElementGridPullToRefresh() const = 0;
    virtual bool layoutElementGridInverseLoading() const = 0;
    virtual bool layoutElementGridEnableMultipleSelection() const = 0;
};
