#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementTabs.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementWithExpandableBounds.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQWorkWithLayoutElementTab;

// A tab control: its pages ("item", a single page counting as a list of one,
// each with a plain table under "table"), never none once built; its
// children are the pages' tables in page order. With "@tabsBehavior"
// "Scroll" the tabs scroll; images for the more button and the scroll
// indicators; expandable bounds.
class NQWorkWithLayoutElementTabs : public NQWorkWithLayoutElementContainer,
                                    public NQWorkWithLayoutElementWithExpandableBounds,
                                    public virtual NQLayoutElementTabs {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementTabs)

    static constexpr std::string_view invalidTabMessage = "Tab layout element has invalid metadata";
    static constexpr std::string_view noTabsMessage = "Tabs layout element has 0 tabs";

    NQWorkWithLayoutElementTabs() = default;

    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;
    // Each page in order: its keys, then its table, then the page with its
    // id. An entry that is no dictionary, a page's table error, or no page at
    // all stops the control.
    NQResult<Children> initializeChildElementsWithMetadata(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Tabs; }

    const std::vector<std::shared_ptr<NQWorkWithLayoutElementTab>>& tabs() const { return _tabs; }

    std::vector<std::shared_ptr<NQLayoutElementTab>> layoutElementTabs() const override;
    NQLayoutElementTabsBehavior layoutElementTabsBehavior() const override { return _tabsBehavior; }
    bool layoutElementTabsNavigation() const override { return _tabsNavigation; }
    std::optional<std::string> layoutElementTabsMoreButtonSelectedImageName() const override {
        return _moreButtonSelected;
    }
    std::optional<std::string> layoutElementTabsMoreButtonUnselectedImageName() const override {
        return _moreButtonUnselected;
    }
    std::optional<std::string> layoutElementTabsScrollLeftIndicatorImageName() const override {
        return _scrollLeftIndicator;
    }
    std::optional<std::string> layoutElementTabsScrollRightIndicatorImageName() const override {
        return _scrollRightIndicator;
    }

    // Looks at the pages' tables only: without the flag, only the tables
    // themselves are compared.
    bool hasChildOfType(NQLayoutElementType type, bool recursive) const override;
    std::vector<std::shared_ptr<NQLayoutElement>> childrenOfType(NQLayoutElementType type,
                                                                 bool recursive) const override;

    // The container's keys, then "tabs.nq", "tabsBehavior.nq", "moreSel.nq",
    // "morUnsel.nq", "scrollLeft.nq", "scrollRight.nq", "tabsNavigation.nq",
    // "expandableBounds.nq"; no pages refuse the archive.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::vector<std::shared_ptr<NQWorkWithLayoutElementTab>> _tabs;
    NQLayoutElementTabsBehavior _tabsBehavior = NQLayoutElementTabsBehavior::Default;
    bool _tabsNavigation = false;
    std::optional<std::string> _moreButtonSelected;
    std::optional<std::string> _moreButtonUnselected;
    std::optional<std::string> _scrollLeftIndicator;
    std::optional<std::string> _scrollRightIndicator;
};
