/*
 * Turns a panel's layout metadata into up to four layouts, for view and edit in portrait and
 * landscape, and archives the result. readPanelLayouts, registered as the panel layouts reader,
 * gathers settings, data elements, events and descriptors into a load context and hands over to
 * workWithLayoutsManagerFromMetadata. That sorts the variants by their keys and walks them in
 * order, reading a layout only while a slot it covers is still open. Action bars and action groups
 * go through a reader looked up in a shared registry, which has to be filled before a layout that
 * holds one is read.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutsManager.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQControlModelService.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQCustomLayoutsManager.h"
#include "NQObjectsModel/panels/NQPanelDescriptions.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadProperties.h"
#include "NQObjectsModel/panels/NQWorkWithPanelPartReaders.h"

#include <algorithm>
#include <optional>
#include <vector>

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutsManager)

namespace {

using Properties = NQWorkWithLayoutModelLoadProperties;
using Layout = NQWorkWithLayoutsManager::Layout;

// These keys tie encodeWithCoder to initWithCoder; a key changed here no longer finds what an
// existing archive stored under the old one.
constexpr std::string_view viewPortraitKey = "vpLayout.nq";
constexpr std::string_view viewLandscapeKey = "vlLayout.nq";
constexpr std::string_view editPortraitKey = "epLayout.nq";
constexpr std::string_view editLandscapeKey = "elLayout.nq";

// A variant with its place in the metadata, for the path of its errors.
struct Variant {
    std::shared_ptr<Properties> keys;
    // Set only when the metadata is a list; a single variant has no index to show in an error
    // path.
    std::optional<std::size_t> index;
};

// The portrait and landscape slots of one mode, each open until a variant
// fills it or leaves it empty on purpose.
struct ModeSlots {
    Layout portrait;
    Layout landscape;
    // Kept apart from the layout because null in a closed slot is a decision: later variants may
    // not fill it.
    bool portraitClosed = false;
    bool landscapeClosed = false;

    bool closed() const { return portraitClosed && landscapeClosed; }
    bool takes(const Properties& variant) const {
        return (!portraitClosed && variant.coversPortrait()) ||
               (!landscapeClosed && variant.coversLandscape());
    }
    // A variant for both orientations gives up the one the application does not
    // prefer.
    void fill(const Properties& variant, const Layout& layout, NQInterfaceOrientation preferred) {
        // With Landscape preferred, a variant for both orientations closes portrait as null and
        // puts its layout in landscape. A portrait-only variant sorted before it keeps the
        // portrait slot, which is closed by then. With neither orientation preferred, both slots
        // share one layout object.
        if (!portraitClosed && variant.coversPortrait()) {
            const bool leftEmpty =
                variant.coversLandscape() && preferred == NQInterfaceOrientation::Landscape;
            portrait = leftEmpty ? nullptr : layout;
            portraitClosed = true;
        }
        // Judged by what the variant covers, not by what it just filled: with Portrait preferred,
        // a variant for both leaves landscape empty even if an earlier variant took portrait.
        if (!landscapeClosed && variant.coversLandscape()) {
            const bool leftEmpty = variant.coversPortrait() && preferred == NQInterfaceOrientation::Portrait;
            landscape = leftEmpty ? nullptr : layout;
            landscapeClosed = true;
        }
    }
};

// "@class" and "@id": non-empty strings only.
std::optional<std::string> nonEmptyString(const NQValue& value) {
    auto text = value.asString();
    return text && !text->empty() ? std::optional<std::string>(*text) : std::nullopt;
}

// An explicit null counts as missing, so a null "actionBar" means no action bar and never reaches
// the reader.
bool isPresent(const NQValue& value) {
    return !value.isAbsent() && !value.isNull();
}

} // namespace

NQRegistry<NQWorkWithLayoutsManager::ActionBarReader>& NQWorkWithLayoutsManager::actionBarReaders() {
    // Built on the first call, so registrations can reach it in any order.
    static NQRegistry<ActionBarReader> readers;
    return readers;
}

NQWorkWithLayoutsManager::NQWorkWithLayoutsManager(Layout viewPortraitLayout, Layout viewLandscapeLayout,
                                                   Layout editPortraitLayout, Layout editLandscapeLayout)
    : _viewPortraitLayout(std::move(viewPortraitLayout)), _viewLadscapeLayout(std::move(viewLandscapeLayout)),
      _editPortraitLayout(std::move(editPortraitLayout)),
      _editLadscapeLayout(std::move(editLandscapeLayout)) {}

// For example, Update with orientation Any gives the edit portrait layout, which may be null.
Layout NQWorkWithLayoutsManager::layoutForMode(NQMode mode, NQInterfaceOrientation orientation) const {
    const bool landscape = orientation == NQInterfaceOrientation::Landscape;
    if (mode == NQMode::View) {
        return landscape ? _viewLadscapeLayout : _viewPortraitLayout;
    }
    return landscape ? _editLadscapeLayout : _editPortraitLayout;
}

// Reads the keys of every variant first, then sorts, then reads layouts, so that a full read is
// spent only on variants that cover an open slot. When no variant applies, the result is a manager
// with four empty slots, not an error.
NQResult<std::shared_ptr<NQWorkWithLayoutsManager>>
NQWorkWithLayoutsManager::workWithLayoutsManagerFromMetadata(
    NQReadContext& reading, const NQValue& metadata, const NQWorkWithLayoutModelLoadContext& context) {
    const NQValue list = NQUtilities::arrayFromObject(metadata);
    if (list.isAbsent()) {
        return NQFailure(reading.error(metadata, "Invalid layout metadata"));
    }
    const auto& settings = context.applicationSettings();
    // Without application settings no platform name is valid, so variants that name one are left
    // out, and no orientation is preferred. The empty list is a named local because the reference
    // below may bind to it.
    const std::vector<std::string> noPlatforms;
    const auto& platforms = settings ? settings->validPlatformNames() : noPlatforms;
    const NQInterfaceOrientation preferred =
        settings ? settings->defaultInterfaceOrientation() : NQInterfaceOrientation::Any;

    std::vector<Variant> variants;
    for (std::size_t index = 0; index < list.size(); ++index) {
        // Variants without usable keys are dropped silently; they do not fail the panel.
        if (auto keys = Properties::layoutModelLoadPropertiesFromMetadata(list.at(index), platforms)) {
            // The index is taken before sorting, so errors still point to the variant's place in
            // the metadata: the third entry reports index 2 even if it sorts first.
            variants.push_back({std::move(keys), metadata.isArray() ? std::optional(index) : std::nullopt});
        }
    }
    // Stable, so that of two variants with equal keys the one listed first wins the slot.
    std::ranges::stable_sort(
        variants, [](const Variant& a, const Variant& b) { return a.keys->compare(b.keys.get()) < 0; });

    ModeSlots view;
    ModeSlots edit;
    for (const Variant& variant : variants) {
        NQ_TRY_VOID(reading.checkCancelled());
        // Optional because only list entries have an index, and declared outside the condition so
        // that the path entry lasts through both reads below.
        std::optional<NQReadContext::PathGuard> inVariant;
        if (variant.index) {
            inVariant.emplace(reading.at(*variant.index));
        }
        const Properties& keys = *variant.keys;
        // AnyMode passes both tests, so such a variant can be read twice, once per layout type,
        // giving view and edit separate layout objects.
        const bool forView = keys.modeType() != Properties::ModeType::Edit;
        const bool forEdit = keys.modeType() != Properties::ModeType::View;
        // Checked before the read: a variant that covers no open slot costs nothing and its errors
        // do not surface. One that is read can still fail the panel even if fill then leaves its
        // slot empty.
        if (forView && view.takes(keys)) {
            view.fill(keys,
                      NQ_TRY(workWithLayoutFromMetadata(reading, keys.metadata(),
                                                        NQWorkWithLayout::LayoutType::View, context)),
                      preferred);
        }
        if (forEdit && edit.takes(keys)) {
            edit.fill(keys,
                      NQ_TRY(workWithLayoutFromMetadata(reading, keys.metadata(),
                                                        NQWorkWithLayout::LayoutType::Edit, context)),
                      preferred);
        }
        // Later variants could no longer change a slot, so they are not read.
        if (view.closed() && edit.closed()) {
            break;
        }
    }
    // A slot that no variant covered is still null here, just like one left empty on purpose.
    return std::make_shared<NQWorkWithLayoutsManager>(std::move(view.portrait), std::move(view.landscape),
                                                      std::move(edit.portrait), std::move(edit.landscape));
}

NQResult<Layout>
NQWorkWithLayoutsManager::workWithLayoutFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                                     NQWorkWithLayout::LayoutType layoutType,
                                                     const NQWorkWithLayoutModelLoadContext& context) {
    std::optional<std::string> controlType = NQUtilities::nonEmptyStringFromObject(metadata["@ControlType"]);
    NQValue controlCustomProperties;
    if (controlType) {
        const NQValue& customProperties = metadata["CustomProperties"];
        // Custom properties count only together with a control type; any value that is not a
        // dictionary is passed on as absent.
        controlCustomProperties = NQObjectsModelServices::controlModelService()->transformControlType(
            *controlType, customProperties.isDictionary() ? customProperties : NQValue::absent());
    }
    NQWorkWithLayoutElement::Element rootElement;
    // Tested by key alone, unlike the action bar below, so judging the value is left to
    // tableFromMetadata.
    if (metadata.contains("table")) {
        auto inTable = reading.at("table");
        rootElement = NQ_TRY(NQCustomLayoutsManager::tableFromMetadata(reading, metadata["table"], &context));
    }
    std::shared_ptr<NQObject> actionBar;
    if (isPresent(metadata["actionBar"])) {
        auto inActionBar = reading.at("actionBar");
        actionBar = NQ_TRY(workWithLayoutActionBarFromMetadata(reading, metadata["actionBar"], context));
    }
    NQWorkWithLayout::ActionBars actionGroups;
    if (const NQValue& groups = metadata["actionGroups"]; isPresent(groups)) {
        auto inGroups = reading.at("actionGroups");
        const NQValue& list = groups["actionGroup"];
        auto inGroup = reading.at("actionGroup");
        // Serves both shapes of "actionGroup", a list or a single object. NQ_TRY inside it leaves
        // only the lambda, with the error as its result; the NQ_TRY_VOID around each use then ends
        // the whole read.
        auto addGroup = [&](const NQValue& group) -> std::optional<NQError> {
            // A malformed group is an error, whereas a variant without usable keys is merely
            // skipped.
            if (!group.isDictionary()) {
                return reading.error(group, "Action group metadata is not an object");
            }
            actionGroups.push_back(NQ_TRY(workWithLayoutActionBarFromMetadata(reading, group, context)));
            return std::nullopt;
        };
        if (list.isArray()) {
            NQ_TRY_VOID(reading.forEach(list, addGroup));
        } else if (isPresent(list)) {
            // A missing or null "actionGroup" leaves the groups empty without an error.
            NQ_TRY_VOID(addGroup(list));
        }
    }
    return std::make_shared<NQWorkWithLayout>(layoutType, std::move(rootElement), std::move(controlType),
                                              std::move(controlCustomProperties), std::move(actionBar),
                                              std::move(actionGroups), nonEmptyString(metadata["@class"]),
                                              nonEmptyString(metadata["@id"]));
}

NQResult<std::shared_ptr<NQObject>> NQWorkWithLayoutsManager::workWithLayoutActionBarFromMetadata(
    NQReadContext& reading, const NQValue& metadata, const NQWorkWithLayoutModelLoadContext& context) {
    const std::optional<ActionBarReader> reader = actionBarReaders().find(actionBarSlot);
    // Two cases refuse: no entry in the registry, and an entry whose read is empty. The second
    // names its own kind in the message, the first falls back to fixed text.
    if (!reader || !reader->read) {
        return NQFailure(
            reading.error(metadata, "This build has no reader for " +
                                        (reader ? reader->kindDescription : "layout action bars") + "."));
    }
    std::shared_ptr<NQObject> actionBar = NQ_TRY(reader->read(reading, metadata, context));
    // Turning null into an error here means callers can store the result unchecked, so the action
    // groups never hold a null.
    if (!actionBar) {
        return NQFailure(reading.error(metadata, "Invalid action bar metadata"));
    }
    return actionBar;
}

std::string NQWorkWithLayoutsManager::description() const {
    return "<" + NQObject::description() + "\n\tVP layout: " + NQPanelObjectDescription(_viewPortraitLayout) +
           "\n\tVL layout: " + NQPanelObjectDescription(_viewLadscapeLayout) +
           "\n\tEP layout: " + NQPanelObjectDescription(_editPortraitLayout) +
           "\n\tEL layout: " + NQPanelObjectDescription(_editLadscapeLayout) + ">";
}

void NQWorkWithLayoutsManager::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObject(_viewPortraitLayout, viewPortraitKey);
    coder.encodeObject(_viewLadscapeLayout, viewLandscapeKey);
    coder.encodeObject(_editPortraitLayout, editPortraitKey);
    coder.encodeObject(_editLadscapeLayout, editLandscapeKey);
}

bool NQWorkWithLayoutsManager::initWithCoder(NQKeyedUnarchiver& coder) {
    auto viewPortrait = NQDecodeOptionalObject<NQWorkWithLayout>(coder, viewPortraitKey);
    auto viewLandscape = NQDecodeOptionalObject<NQWorkWithLayout>(coder, viewLandscapeKey);
    auto editPortrait = NQDecodeOptionalObject<NQWorkWithLayout>(coder, editPortraitKey);
    auto editLandscape = NQDecodeOptionalObject<NQWorkWithLayout>(coder, editLandscapeKey);
    // Each result has two levels: an empty outer one is a failed decode, while a null layout
    // inside is a slot that was archived empty. The fields are assigned only after all four have
    // passed, so a failure leaves them untouched.
    if (!viewPortrait || !viewLandscape || !editPortrait || !editLandscape) {
        return false;
    }
    _viewPortraitLayout = std::move(*viewPortrait);
    _viewLadscapeLayout = std::move(*viewLandscape);
    _editPortraitLayout = std::move(*editPortrait);
    _editLadscapeLayout = std::move(*editLandscape);
    return true;
}

namespace {

using PartReaders = NQWorkWithPanelPartReaders;

// Narrows the descriptors to one type. Entries that are null or of another type are left out, so
// every pointer in the result is set.
template <typename Descriptor>
std::map<std::string, std::shared_ptr<Descriptor>, std::less<>>
typedDescriptors(const PartReaders::DescriptorsByName& descriptors) {
    std::map<std::string, std::shared_ptr<Descriptor>, std::less<>> typed;
    for (const auto& [name, descriptor] : descriptors) {
        if (auto cast = std::dynamic_pointer_cast<Descriptor>(descriptor)) {
            typed.emplace(name, std::move(cast));
        }
    }
    return typed;
}

// A panel's (or section's) "layout", read with its settings, data elements
// and the events read before it.
NQResult<std::shared_ptr<NQWorkWithLayoutsManager>>
readPanelLayouts(NQReadContext& reading, const NQValue& metadata, const PartReaders::Events& events) {
    NQWorkWithLayoutModelLoadContext::EventsByName eventsByName;
    // Actions that are null or of another type leave the events empty; events without a name are
    // skipped, as nothing could look them up.
    if (auto actions = std::dynamic_pointer_cast<NQWorkWithActions>(events.actions)) {
        for (const auto& event : actions->events()) {
            if (event && event->name()) {
                eventsByName.emplace(*event->name(), event);
            }
        }
    }
    // Lives only for this call. The readers below get it by reference or pointer, so whatever they
    // keep must be copied out of it.
    const NQWorkWithLayoutModelLoadContext context(
        reading.settings(),
        reading.dataElementsByName() ? *reading.dataElementsByName() : NQDataElementsByName(),
        std::move(eventsByName), typedDescriptors<NQActionUIDescriptor>(events.actionUIDescriptorsByName),
        typedDescriptors<NQActionBarUIDescriptor>(events.actionBarUIDescriptorsByName));
    return NQWorkWithLayoutsManager::workWithLayoutsManagerFromMetadata(reading, metadata, context);
}

} // namespace

NQ_REGISTRATION(PanelLayoutsReader) {
    // Registered as concurrent, which readPanelLayouts allows by working on its arguments and
    // locals only; state shared between calls would need its own locking.
    PartReaders::layoutReaders().add(
        std::string(PartReaders::layoutsSlot),
        {"panel layouts", decltype(PartReaders::LayoutsReader::read)::concurrent(readPanelLayouts)});
}

// The action-bar slot that the action-bar subsystem fills; empty, it
// refuses. A reader registered before it is kept.
NQ_REGISTRATION(LayoutActionBarSlot) {
    using Manager = NQWorkWithLayoutsManager;
    if (!Manager::actionBarReaders().contains(Manager::actionBarSlot)) {
        // The null read makes the lookup succeed but the read refuse, with this description in its
        // message.
        Manager::actionBarReaders().add(std::string(Manager::actionBarSlot), {"layout action bars", nullptr});
    }
}
