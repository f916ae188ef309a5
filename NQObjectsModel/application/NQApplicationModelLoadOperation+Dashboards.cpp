// The dashboard reader: one ".menu" document per dashboard the application
// declares. A dashboard's items, events, subroutines, notification events and
// variables are read by the event and variable readers; a build without them
// refuses a dashboard that holds any of those members, naming the member,
// rather than dropping it.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQDashboardModel.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <array>
#include <utility>

namespace {

constexpr std::string_view dashboardSuffix = ".menu";

std::optional<std::string> imageName(const NQValue& reference) {
    return NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, reference);
}

// "List", "Table" and "Tabs", exactly; anything else is the default control.
NQMenuControlType controlTypeFromValue(const NQValue& value) {
    static constexpr std::array<std::pair<std::string_view, NQMenuControlType>, 3> controls{{
        {"List", NQMenuControlType::List},
        {"Table", NQMenuControlType::Table},
        {"Tabs", NQMenuControlType::Tabs},
    }};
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
    const NQValue& value = dashboard[key];
    return value.isDictionary() ? value : NQValue();
}

bool holdsElements(const NQValue& value) {
    return !NQUtilities::arrayFromObject(value).empty();
}

NQError memberNotReadError(NQReadContext& context, const NQValue& dashboard, std::string_view dashboardName,
                           std::string_view member) {
    auto inMember = context.at(member);
    return context.error(
        dashboard, "The member \"" + std::string(member) + "\" of the dashboard '" +
                       std::string(dashboardName) +
                       "' cannot be read: this build has no reader for dashboard events and variables.");
}

NQResult<std::shared_ptr<NQQVObjectModel>>
readDashboard(NQReadContext& context, std::string_view dashboardName, const NQValue& root) {
    const NQValue& dashboard = root["Dashboard"];
    if (!root.isDictionary() || !dashboard.isDictionary()) {
        return NQFailure(context.error(root.isDictionary() ? dashboard : root,
                                       "Expected Dashboard metadata to be a JSON object."));
    }
    auto inDashboard = context.at("Dashboard");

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
    if (!variables["variable"].isAbsent()) {
        return NQFailure(memberNotReadError(context, dashboard, dashboardName, "variables"));
    }
    if (holdsElements(objectMember(dashboard, "notifications")["Action"])) {
        return NQFailure(memberNotReadError(context, dashboard, dashboardName, "notifications"));
    }
    for (std::string_view member : {"events", "subroutines"}) {
        const NQValue list = NQUtilities::arrayFromObject(objectMember(dashboard, member)["Item"]);
        {
            auto inMember = context.at(member);
            auto inItems = context.at("Item");
            NQ_TRY_VOID(context.forEach(list, [&](const NQValue& element) -> std::optional<NQError> {
                if (!element.isDictionary()) {
                    return context.error(dashboard, "Dashboard event/sub metadata must be a dictionary");
                }
                return std::nullopt;
            }));
        }
        if (!list.empty()) {
            return NQFailure(memberNotReadError(context, dashboard, dashboardName, member));
        }
    }
    if (holdsElements(dashboard["Item"])) {
        return NQFailure(memberNotReadError(context, dashboard, dashboardName, "Item"));
    }

    const NQValue& applicationBarsClass = dashboard["@applicationBarsClass"];
    if (!applicationBarsClass.isAbsent() && !applicationBarsClass.isString()) {
        auto inMember = context.at("@applicationBarsClass");
        return NQFailure(context.error(dashboard, "@applicationBarsClass must be a string"));
    }

    NQDashboardModel::Contents contents;
    contents.title = NQUtilities::nonEmptyStringFromObject(dashboard["@Title"]);
    contents.backgroundImageName = imageName(dashboard["@Background"]);
    contents.headerImageName = imageName(dashboard["@Header"]);
    contents.styleClassName = NQUtilities::nonEmptyStringFromObject(dashboard["@Class"]);
    contents.controlType = controlTypeFromValue(dashboard["@Control"]);
    contents.showLogoutButton =
        NQUtilities::boolFromValue(instanceProperties["@IntegratedSecurityShowLogoutButton"], true);
    contents.showApplicationBars = NQUtilities::boolFromValue(dashboard["@showApplicationBars"], true);
    if (auto text = applicationBarsClass.asString()) {
        contents.applicationBarsClassName = std::string(*text);
    }
    return NQDashboardModel::create(std::string(dashboardName), instanceProperties, std::move(contents));
}

} // namespace

NQ_REGISTRATION(DashboardReader) {
    NQMetadataReaders::objectKinds().add(
        std::string(NQObjectTypeIdentifierDashboard),
        NQMetadataReaders::objectKind<NQQVObjectModel>(std::string(dashboardSuffix),
                                                       std::string(NQObjectTypeIdentifierDashboard),
                                                       "dashboards", readDashboard));
}

NQResult<std::shared_ptr<NQQVObjectModel>>
NQApplicationModelLoadOperation::loadDashboardFromURL(const NQMetadataBase& base,
                                                      std::string_view dashboardName) {
    NQReadContext& context = readContext(base);
    return context.finished(NQMetadataReaders::readingObjectDocument(
        context, dashboardName, std::string(dashboardSuffix),
        [&](const NQValue& document) { return readDashboard(context, dashboardName, document); }));
}
