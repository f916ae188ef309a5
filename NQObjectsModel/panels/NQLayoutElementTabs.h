#pragma once

#include "NQObjectsModel/panels/NQLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQLayoutElementWithExpandableBounds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQLayoutElementTab;

// How the tabs of a tab control behave when they do not fit.
enum class NQLayoutElementTabsBehavior : uint8_t {
    Default = 0,
    Scroll = 1,
};

// A tab control: its pages, each with a table of its own.
class NQLayoutElementTabs : public virtual NQLayoutElementContainer,
                            public virtual NQLayoutElementWithExpandableBounds {
public:
    virtual std::vector<std::shared_ptr<NQLayoutElementTab>> layoutElementTabs() const = 0;
    virtual NQLayoutElementTabsBehavior layoutElementTabsBehavior() const = 0;
    virtual bool layoutElementTabsNavigation() const = 0;
    virtual std::optional<std::string> layoutElementTabsMoreButtonSelectedImageName() const = 0;
    virtual std::optional<std::string> layoutElementTabsMoreButtonUnselectedImageName() const = 0;
    virtual std::optional<std::string> layoutElementTabsScrollLeftIndicatorImageName() const = 0;
    virtual std::optional<std::string> layoutElementTabsScrollRightIndicatorImageName() const = 0;
};
