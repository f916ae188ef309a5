#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/model/NQControlModelService.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "panels/NQLayoutTestSupport.h"
#include "panels/NQPanelDataTestSupport.h"

#include <memory>
#include <string>
#include <string_view>

namespace nqtest {

// A control model that keeps the custom properties it is given and adds
// "@RewrittenFor" with the control type, so that a test sees it ran.
class MarkingControlModel : public NQControlModelService {
public:
    NQValue transformControlType(std::string_view controlType, const NQValue& customProperties) override {
        NQValueDictionaryBuilder rewritten = customProperties.isDictionary()
                                                 ? NQValueDictionaryBuilder(customProperties)
                                                 : NQValueDictionaryBuilder();
        return rewritten.set("@RewrittenFor", NQValue::string(controlType)).build();
    }
};

// A load context with the customers' data elements, the events "Save" and
// "Share", and for "Share" a look (style class "Action.Share", caption
// "Share it", image "ShareIcon" after the text, invisible) and a placement
// (custom, right, bottom).
inline std::shared_ptr<NQWorkWithLayoutModelLoadContext> leafLayoutContext() {
    auto look = std::make_shared<NQActionUIDescriptor>();
    look->setThemeClass("Action.Share");
    look->setCaption("Share it");
    look->setImageName("ShareIcon");
    look->setImagePosition(NQActionUIImagePosition::AfterText);
    look->setVisible(false);
    auto position = std::make_shared<NQActionBarUIPositionCustomDescriptor>();
    position->setBarUIHorizontalAlign(NQHorizontalAlign::Right);
    position->setBarUIVerticalAlign(NQVerticalAlign::Bottom);
    NQWorkWithLayoutModelLoadContext::EventsByName events;
    for (const char* name : {"Save", "Share"}) {
        events.emplace(name, NQEventDescriptor::create(name, NQEventType::Plain, nullptr, nullptr));
    }
    return std::make_shared<NQWorkWithLayoutModelLoadContext>(
        layoutSettings("16.0.0"), customerDataElements(), std::move(events),
        NQWorkWithLayoutModelLoadContext::ActionsUIByName{{"Share", look}},
        NQWorkWithLayoutModelLoadContext::ActionsBarUIByName{
            {"Share", std::make_shared<NQActionBarUIDescriptor>(position)}});
}

} // namespace nqtest
