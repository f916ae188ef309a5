// The dashboard reader: one ".menu" document per dashboard the application
// declares, with its items, events, subroutines, notification events and the
// variables their actions refer to.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/actions/NQEventReader.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/application/NQDashboardModelItem.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithElementReaders.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <array>
#include <tuple>
#include <utility>

namespace {

constexpr std::string_view dashboardSuffix = ".menu";

// Serves the item images, the background and the header alike. Only dashboardItem lowercases the
// result; the other two keep the case given here.
std::optional<std::string> imageName(const NQValue& reference) {
    return NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, reference);
}

// "List", "Table" and "Tabs", exactly; anything else is the default control.
NQMenuControlType controlTypeFromValue(const NQValue& value) {
    // The table holds no row for the default control, so an unlisted word falls through to the
    // last return. The comparison is case-sensitive: "Tabs" matches, "tabs" gives Default.
    static constexpr std::array<std::pair<std::string_view, NQMenuControlType>, 3> controls{{
        {"List", NQMenuControlType::List},
        {"Table", NQMenuControlType::Table},
        {"Tabs", NQMenuControlType::Tabs},
    }};
    // A value that is not a string skips the search and also ends at Default, so a bad "@Control"
    // does not fail the reading.
    if (auto text = value.asString()) {
        for (const auto& [word, type] : controls) {
            if (*text == word) {
                return type;
            }
        }
    }
    return NQMenuControlType::Default;
}

// An object member, or absent for any other value.
NQValue objectMember(const NQValue& dashboard, std::string_view key) {
    // Turning a member of the wrong kind into an absent value lets callers look up "Action" or
    // "Item" in the result without a check of their own. Such a member then counts as having no
    // entries rather than as an error.
    const NQValue& value = dashboard[key];
    return value.isDictionary() ? value : NQValue();
}

// The component actions of a dashboard event stand under "Item".
const std::vector<std::string>& componentKeyPath() {
    // A function-local static is built once, at the first call, even when several threads arrive
    // together. That matters because the dashboard kind is registered as concurrent.
    static const std::vector<std::string> keyPath = {"Item"};
    return keyPath;
}

// The result has three outcomes: an error, an event, or success with a null pointer. Both callers
// test for null and leave that entry out, so the lists of the model hold no null events.
NQResult<std::shared_ptr<NQEventDescriptor>> dashboardEvent(NQReadContext& context, const NQValue& metadata,
                                                             bool inferEventTypeFromName, NQEventType defaultType) {
    return NQEventReader::eventDescriptorFromMetadata(context, metadata, componentKeyPath(), nullptr, nullptr,
                                                      inferEventTypeFromName, defaultType);
}

// The events of one member, one object or a list of them, appended in order.
std::optional<NQError> readEvents(NQReadContext& context, const NQValue& list, NQDashboardModel::Events& events,
                                  const NQValue& dashboard, bool inferEventTypeFromName, NQEventType defaultType,
                                  bool mustBeDictionaries) {
    // An error returned by the lambda stops the reading of this list, while events already
    // appended stay in the caller's vector. readDashboard then drops its contents as a whole, so
    // no half-read model comes out.
    return context.forEach(list, [&](const NQValue& element) -> std::optional<NQError> {
        // Only events and subroutines ask for this check. For notifications an element of another
        // kind goes on to the event reader, which decides what becomes of it.
        if (mustBeDictionaries && !element.isDictionary()) {
            return context.error(dashboard, "Dashboard event/sub metadata must be a dictionary");
        }
        if (auto event = NQ_TRY(dashboardEvent(context, element, inferEventTypeFromName, defaultType))) {
            events.push_back(std::move(event));
        }
        return std::nullopt;
    });
}

// An item is an event with a title, an image and a style class.
NQResult<std::shared_ptr<NQDashboardModelItem>> dashboardItem(NQReadContext& context, const NQValue& metadata) {
    // Items are read as plain events with no type inferred from their name, unlike the entries of
    // "events".
    std::shared_ptr<NQEventDescriptor> event = NQ_TRY(dashboardEvent(context, metadata, false, NQEventType::Plain));
    if (!event) {
        return std::shared_ptr<NQDashboardModelItem>();
    }
    // The name is lowercased only when there is one, so an item without an image keeps none
    // instead of an empty name.
    std::optional<std::string> image = imageName(metadata["@Image"]);
    if (image) {
        image = NQString::lowercase(*image);
    }
    return std::make_shared<NQDashboardModelItem>(std::move(event),
                                                  NQUtilities::nonEmptyStringFromObject(metadata["@Description"]),
                                                  std::move(image), NQUtilities::nonEmptyStringFromObject(metadata["@Class"]));
}

// The shape of the members is checked first, then the variables are read, then the notifications,
// events and items that may refer to them, and last the model is built. The result is typed as the
// base model because the registration below reads objects of that type.
NQResult<std::shared_ptr<NQQVObjectModel>>
readDashboard(NQReadContext& context, std::string_view dashboardName, const NQValue& root) {
    // This lookup runs before root is known to be an object, and the check below covers both. The
    // error then points at root when root is of the wrong kind, else at the "Dashboard" member.
    const NQValue& dashboard = root["Dashboard"];
    if (!root.isDictionary() || !dashboard.isDictionary()) {
        return NQFailure(context.error(root.isDictionary() ? dashboard : root,
                                       "Expected Dashboard metadata to be a JSON object."));
    }
    // These scope objects spell the path that an error reports, so each must stay alive while its
    // member is read. A wrong variables member is thus located under Dashboard, then variables.
    auto inDashboard = context.at("Dashboard");

    // A missing member is accepted, and the logout setting read from it later falls back to true.
    // Only a member that is present and not an object fails.
    const NQValue& instanceProperties = dashboard["instanceProperties"];
    if (!instanceProperties.isAbsent() && !instanceProperties.isDictionary()) {
        auto inMember = context.at("instanceProperties");
        return NQFailure(context.error(dashboard, "Dashboard instanceProperties must be a JSON object."));
    }
    const NQValue& variables = dashboard["variables"];
    if (!variables.isAbsent() && !variables.isDictionary()) {
        auto inMember = context.at("variables");
        return NQFailure(context.error(dashboard, "Dashboard variables must be a JSON object."));
    }
    // Actions refer to the dashboard's variables by name.
    std::optional<NQWorkWithElementReaders::VariablesByName> variablesByName;
    // The lookup is also made when variables itself is absent, which gives an absent value and
    // leaves variablesByName empty.
    if (!variables["variable"].isAbsent()) {
        auto inVariables = context.at("variables");
        auto inVariable = context.at("variable");
        variablesByName = NQ_TRY(NQWorkWithElementReaders::workWithVariablesByNameFromMetadata(context, variables["variable"]));
    }
    // Must be declared before usingVariables, which gets its address. Locals are destroyed in
    // reverse order, so the map outlives that scope.
    const NQDataElementsByName dataElements =
        variablesByName ? NQWorkWithElementReaders::dataElementsByName(*variablesByName) : NQDataElementsByName();
    // Stays in force until the function returns and so covers the notifications, events and items
    // below. Moving those readings above this line would leave their actions without the
    // variables.
    auto usingVariables = context.usingDataElements(variablesByName ? &dataElements : nullptr);

    NQDashboardModel::Contents contents;
    {
        auto inNotifications = context.at("notifications");
        auto inAction = context.at("Action");
        NQ_TRY_VOID(readEvents(context, NQUtilities::arrayFromObject(objectMember(dashboard, "notifications")["Action"]),
                               contents.notifications, dashboard, false, NQEventType::Plain, false));
    }
    // Both members fill the same list, events first. With two entries under events and one under
    // subroutines, the subroutine comes third, provided that no entry is left out. Only events
    // have their type inferred from the name.
    for (auto [member, infer, type] : {std::tuple{"events", true, NQEventType::Plain},
                                       std::tuple{"subroutines", false, NQEventType::Subroutine}}) {
        auto inMember = context.at(member);
        auto inItems = context.at("Item");
        NQ_TRY_VOID(readEvents(context, NQUtilities::arrayFromObject(objectMember(dashboard, member)["Item"]),
                               contents.events, dashboard, infer, type, true));
    }
    {
        auto inItems = context.at("Item");
        NQ_TRY_VOID(context.forEach(NQUtilities::arrayFromObject(dashboard["Item"]),
                                    [&](const NQValue& element) -> std::optional<NQError> {
                                        if (auto item = NQ_TRY(dashboardItem(context, element))) {
                                            contents.items.push_back(std::move(item));
                                        }
                                        return std::nullopt;
                                    }));
    }
    // The last chance to stop before the model is built, after the lists that take the most
    // reading.
    NQ_TRY_VOID(context.checkCancelled());

    // Stricter than the title or the style class: a value that is present but not a string fails
    // the whole dashboard.
    const NQValue& applicationBarsClass = dashboard["@applicationBarsClass"];
    if (!applicationBarsClass.isAbsent() && !applicationBarsClass.isString()) {
        auto inMember = context.at("@applicationBarsClass");
        return NQFailure(context.error(dashboard, "@applicationBarsClass must be a string"));
    }

    contents.title = NQUtilities::nonEmptyStringFromObject(dashboard["@Title"]);
    contents.backgroundImageName = imageName(dashboard["@Background"]);
    contents.headerImageName = imageName(dashboard["@Header"]);
    contents.styleClassName = NQUtilities::nonEmptyStringFromObject(dashboard["@Class"]);
    contents.controlType = controlTypeFromValue(dashboard["@Control"]);
    // Both show flags default to true, so a dashboard that says nothing shows the logout button
    // and the application bars.
    contents.showLogoutButton =
        NQUtilities::boolFromValue(instanceProperties["@IntegratedSecurityShowLogoutButton"], true);
    contents.showApplicationBars = NQUtilities::boolFromValue(dashboard["@showApplicationBars"], true);
    // After the check above the value is a string or absent, so only an absent one leaves the
    // class name unset.
    if (auto text = applicationBarsClass.asString()) {
        contents.applicationBarsClassName = std::string(*text);
    }
    // The contents are moved away here, so every field must be set before this call.
    auto model = NQDashboardModel::create(std::string(dashboardName), instanceProperties, std::move(contents));
    // The variables were read before the model existed, so their parent can be set only now,
    // before the model is handed out.
    if (variablesByName) {
        for (const auto& [name, variable] : *variablesByName) {
            variable->assignParentModelObject(model);
        }
    }
    return model;
}

} // namespace

// Makes the same readDashboard available to the general object reading that loadDashboardFromURL
// calls for a single dashboard.
NQ_REGISTRATION(DashboardReader) {
    NQMetadataReaders::objectKinds().add(
        std::string(NQObjectTypeIdentifierDashboard),
        NQMetadataReaders::objectKind<NQQVObjectModel>(std::string(dashboardSuffix),
                                                       std::string(NQObjectTypeIdentifierDashboard),
                                                       "dashboards", readDashboard,
                                                       NQReadConcurrency::Concurrent));
}

NQResult<std::shared_ptr<NQQVObjectModel>>
NQApplicationModelLoadOperation::loadDashboardFromURL(const NQMetadataBase& base,
                                                      std::string_view dashboardName) {
    NQReadContext& context = readContext(base);
    // The lambda holds references to context and dashboardName, so it may be used only during this
    // call.
    return context.finished(NQMetadataReaders::readingObjectDocument(
        context, dashboardName, std::string(dashboardSuffix),
        [&](const NQValue& document) { return readDashboard(context, dashboardName, document); }));
}
