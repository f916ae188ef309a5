#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQMode.h"
#include "NQObjectsModel/application/NQInterfaceOrientation.h"
#include "NQObjectsModel/model/NQRegisteredReader.h"
#include "NQObjectsModel/panels/NQWorkWithLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class NQWorkWithLayoutModelLoadContext;

// The four layouts that matter on this device, view and edit in portrait and
// landscape, chosen from a panel's layout variants: for each slot the first
// variant that covers it in the order of NQWorkWithLayoutModelLoadProperties
// (a variant for the application's platform before one for any), except
// that a variant for any orientation leaves the portrait slot empty when the
// application's default orientation is landscape, and the other way round.
class NQWorkWithLayoutsManager : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutsManager)

    using Layout = std::shared_ptr<NQWorkWithLayout>;

    // What reads an action bar, or an action group, of a layout: the slot
    // that the action-bar subsystem fills at registration. A reader a host
    // puts there is read one at a time.
    struct ActionBarReader {
        std::string kindDescription;
        NQRegisteredReader<std::function<NQResult<std::shared_ptr<NQObject>>(
            NQReadContext&, const NQValue& metadata, const NQWorkWithLayoutModelLoadContext& context)>>
            read;
    };
    static constexpr std::string_view actionBarSlot = "actionBar";
    static NQRegistry<ActionBarReader>& actionBarReaders();

    NQWorkWithLayoutsManager() = default;
    NQWorkWithLayoutsManager(Layout viewPortraitLayout, Layout viewLandscapeLayout, Layout editPortraitLayout,
                             Layout editLandscapeLayout);

    const Layout& viewPortraitLayout() const { return _viewPortraitLayout; }
    const Layout& viewLadscapeLayout() const { return _viewLadscapeLayout; }
    const Layout& editPortraitLayout() const { return _editPortraitLayout; }
    const Layout& editLadscapeLayout() const { return _editLadscapeLayout; }

    // The view slots for View, the edit slots for any other mode; the
    // landscape slot for Landscape, the portrait one for any other
    // orientation. An empty slot gives none: there is no fallback.
    Layout layoutForMode(NQMode mode, NQInterfaceOrientation orientation) const;

    // ---- Reading ----

    // The layouts of a panel's "layout" (one variant or a list). Variants that
    // do not apply to this device are left out; the first error of a layout
    // that is read ends the reading.
    static NQResult<std::shared_ptr<NQWorkWithLayoutsManager>>
    workWithLayoutsManagerFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                       const NQWorkWithLayoutModelLoadContext& context);
    // One variant read for the layout type.
    static NQResult<Layout> workWithLayoutFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                                       NQWorkWithLayout::LayoutType layoutType,
                                                       const NQWorkWithLayoutModelLoadContext& context);
    // An action bar (or action group) read by the registered reader: a
    // reader that gives none is an error, and so is an empty slot.
    static NQResult<std::shared_ptr<NQObject>>
    workWithLayoutActionBarFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                        const NQWorkWithLayoutModelLoadContext& context);

    std::string description() const override;

    // "vpLayout.nq", "vlLayout.nq", "epLayout.nq", "elLayout.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Layout _viewPortraitLayout;
    Layout _viewLadscapeLayout;
    Layout _editPortraitLayout;
    Layout _editLadscapeLayout;
};
