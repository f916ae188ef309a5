/*
 * Turns the JSON metadata of events into event descriptors, with their looks and action-bar
 * placements on request. The list and the single-event entry points both end in eventFromMetadata,
 * which checks the name, settles type and error mode, reads the parameters and then hands the same
 * dictionary to the action reader and the two UI readers. The list reader shares one component
 * resolver among its events and gathers looks and placements in local tables. These reach the
 * caller's places only after the whole list has been read, so an error part way leaves the places
 * empty.
 */
#include "NQObjectsModel/actions/NQEventReader.h"

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionComponentResolver.h"
#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQActionReader.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQWorkWithActions.h"
#include "NQObjectsModel/model/NQReadContext.h"

namespace {

// Built on the first call, once even with concurrent callers, then handed out by reference.
const std::vector<std::string>& panelComponentKeyPath() {
    static const std::vector<std::string> keyPath = {"components", "action"};
    return keyPath;
}

// "@Name" is consulted only when "@name" is absent or null. An empty "@name" is still the one
// chosen, so it does not fall back to "@Name".
std::optional<std::string> eventName(const NQValue& metadata) {
    const NQValue name = metadata["@name"];
    return NQUtilities::nonEmptyStringFromObject(name.isAbsent() || name.isNull() ? metadata["@Name"] : name);
}

// One event whose component actions the resolver finds.
NQResult<std::shared_ptr<NQEventDescriptor>>
eventFromMetadata(NQReadContext& context, const NQValue& metadata, const NQActionComponentResolver& resolver,
                  std::shared_ptr<NQActionUIDescriptor>* actionUIDescriptor,
                  std::shared_ptr<NQActionBarUIDescriptor>* actionBarUIDescriptor,
                  bool inferEventTypeFromName, NQEventType defaultEventType) {
    // A failed event hands out no look.
    if (actionUIDescriptor) {
        actionUIDescriptor->reset();
    }
    if (actionBarUIDescriptor) {
        actionBarUIDescriptor->reset();
    }
    if (!metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for an event descriptor to be a JSON object."));
    }
    const std::optional<std::string> name = eventName(metadata);
    if (!name) {
        return NQFailure(context.error(metadata, "Event descriptor's must have a name."));
    }
    const NQActionErrorHandlingMode mode = NQEventReader::actionErrorHandlingModeFromMetadata(
        NQUtilities::nonEmptyStringFromObject(metadata["@mode"]));
    const std::optional<std::string> typeName =
        NQUtilities::nonEmptyStringFromObject(metadata["@actionType"]);
    NQEventType eventType = NQEventTypeFromStringWithDefault(typeName, defaultEventType);
    // The name is a hint used only when no type was written. "Sales.Export" without "@actionType"
    // becomes ExternalObject whatever the default; with "@actionType" set to "Subroutine" it stays
    // Subroutine, and with an unknown type it keeps the default despite the dot.
    if (!typeName && inferEventTypeFromName && name->find('.') != std::string::npos) {
        eventType = NQEventType::ExternalObject;
    }

    std::shared_ptr<NQActionParameters> parameters;
    // Absent and null parameters both leave the pointer null, which is no error. The context entry
    // lives only inside this block, so the root action below is read at the event's own level
    // again.
    if (const NQValue parametersMetadata = metadata["eventParameters"];
        parametersMetadata && !parametersMetadata.isNull()) {
        auto inParameters = context.at("eventParameters");
        parameters = NQ_TRY(NQActionParameters::actionParametersFromMetadata(context, parametersMetadata));
    }
    std::shared_ptr<NQActionDescriptorBase> root =
        NQ_TRY(NQActionReader::actionDescriptorFromMetadata(context, metadata, resolver));
    auto event = NQEventDescriptor::create(name, eventType, parameters, root, mode);

    // The macro returns on failure before the assignment, so the place keeps the null it was given
    // at the start.
    if (actionUIDescriptor) {
        *actionUIDescriptor = NQ_TRY(NQActionUIDescriptor::actionUIDescriptorFromMetadata(context, metadata));
    }
    if (actionBarUIDescriptor) {
        auto placement = NQActionBarUIDescriptor::actionBarUIDescriptorFromMetadata(context, metadata);
        // Tested by hand because the look may already have been handed out above; an early return
        // through NQ_TRY would leave it set beside a failed event.
        if (!placement) {
            if (actionUIDescriptor) {
                actionUIDescriptor->reset();
            }
            return NQFailure(placement.error());
        }
        *actionBarUIDescriptor = std::move(*placement);
    }
    return event;
}

} // namespace

NQResult<std::shared_ptr<NQWorkWithActions>>
NQEventReader::workWithActionsFromMetadata(NQReadContext& context, const NQValue& metadata,
                                           UIDescriptorPlaces places) {
    // Inference is off and the default is Plain, so a panel event named "Sales.Export" without
    // "@actionType" stays Plain.
    std::optional<Events> events = NQ_TRY(eventDescriptorArrayFromMetadata(
        context, metadata, panelComponentKeyPath(), places, false, NQEventType::Plain));
    // No list is a success with a null pointer. A vector that is present but empty still makes an
    // NQWorkWithActions, so callers can tell the two apart.
    if (!events) {
        return std::shared_ptr<NQWorkWithActions>();
    }
    return std::make_shared<NQWorkWithActions>(std::move(*events));
}

NQResult<std::optional<NQEventReader::Events>> NQEventReader::eventDescriptorArrayFromMetadata(
    NQReadContext& context, const NQValue& metadata,
    const std::vector<std::string>& componentActionMetadataKeyPath, UIDescriptorPlaces places,
    bool inferEventTypeFromName, NQEventType defaultEventType) {
    // This test has to come before the dictionary check, which would turn JSON null into an error.
    if (metadata.isNull()) {
        return std::optional<Events>();
    }
    // A reading that fails hands out no table.
    if (places.actionUIDescriptorsByName) {
        places.actionUIDescriptorsByName->reset();
    }
    if (places.actionBarUIDescriptorsByName) {
        places.actionBarUIDescriptorsByName->reset();
    }
    if (!metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for event descriptors to be a JSON object."));
    }
    // A single event object is treated as a list of one, so the loop below has one form to handle.
    // Whatever does not yield an array counts as having no events.
    const NQValue list = NQUtilities::arrayFromObject(metadata["action"]);
    if (!list.isArray()) {
        return std::optional<Events>();
    }
    auto inEvents = context.at("action");
    // One resolver for every event of the list.
    const NQActionComponentResolver resolver =
        NQActionReader::componentActionsMetadataResolverWithKeyPath(componentActionMetadataKeyPath);
    Events events;
    ActionUIDescriptorsByName looks;
    ActionBarUIDescriptorsByName placements;
    // The callback returns nullopt to go on and an error to stop. NQ_TRY inside it leaves just the
    // callback; NQ_TRY_VOID outside then passes the error on to the caller.
    NQ_TRY_VOID(context.forEach(list, [&](const NQValue& element) -> std::optional<NQError> {
        std::shared_ptr<NQActionUIDescriptor> look;
        std::shared_ptr<NQActionBarUIDescriptor> placement;
        std::shared_ptr<NQEventDescriptor> event = NQ_TRY(
            eventFromMetadata(context, element, resolver, places.actionUIDescriptorsByName ? &look : nullptr,
                              places.actionBarUIDescriptorsByName ? &placement : nullptr,
                              inferEventTypeFromName, defaultEventType));
        if (!event) {
            return std::nullopt;
        }
        // The name is copied before the event is moved into the list, as the tables below need it
        // afterwards. It is not empty in practice, because eventFromMetadata refuses an event
        // without a name.
        const std::string name = event->eventName().value_or("");
        events.push_back(std::move(event));
        // A default look is dropped only when the caller asked for that; a look that was not
        // requested is null here and is skipped.
        if (look && !(places.onlyNonDefaultUIDescriptors && look->hasAllPropertiesValuesDefault())) {
            // Events sharing a name all stay in the list, but the table has one entry per name:
            // two events "Save" with kept looks give two events and one look, the later one.
            looks.insert_or_assign(name, std::move(look));
        }
        // The position is tested for null before it is used. A placement without a position is
        // therefore kept even when default ones are filtered out.
        if (placement && !(places.onlyNonDefaultUIDescriptors && placement->actionBarUIPositionDescriptor() &&
                           placement->actionBarUIPositionDescriptor()->hasAllPropertiesValuesDefault())) {
            placements.insert_or_assign(name, std::move(placement));
        }
        return std::nullopt;
    }));
    if (places.actionUIDescriptorsByName && !looks.empty()) {
        *places.actionUIDescriptorsByName = std::move(looks);
    }
    if (places.actionBarUIDescriptorsByName && !placements.empty()) {
        *places.actionBarUIDescriptorsByName = std::move(placements);
    }
    return std::optional(std::move(events));
}

NQResult<std::shared_ptr<NQEventDescriptor>>
NQEventReader::eventDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata,
                                           const std::vector<std::string>& componentActionMetadataKeyPath,
                                           std::shared_ptr<NQActionUIDescriptor>* actionUIDescriptor,
                                           std::shared_ptr<NQActionBarUIDescriptor>* actionBarUIDescriptor,
                                           bool inferEventTypeFromName, NQEventType defaultEventType) {
    // Builds a resolver for this one event. Unlike the list reader, JSON null is an error here,
    // and the given places are cleared before the metadata is checked.
    return eventFromMetadata(
        context, metadata,
        NQActionReader::componentActionsMetadataResolverWithKeyPath(componentActionMetadataKeyPath),
        actionUIDescriptor, actionBarUIDescriptor, inferEventTypeFromName, defaultEventType);
}

NQActionErrorHandlingMode
NQEventReader::actionErrorHandlingModeFromMetadata(std::optional<std::string_view> mode) {
    // An optional without a value compares unequal to any text, so a missing mode gives Composite
    // with no separate test.
    return mode == "normal" ? NQActionErrorHandlingMode::Normal : NQActionErrorHandlingMode::Composite;
}
