#pragma once

#include "NQObjectsModel/application/NQMenu.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NQEventDescriptor;
class NQMenuItem;

// A dashboard (a menu): a list of items, each an event the user starts, the
// dashboard's own events (subroutines among them) and notification events,
// a title, images, a style class, the application-bars settings, the
// logout-button switch and the control that lays out the items. Immutable
// once built, but for the combined notification list, filled on first read.
class NQDashboardModel : public NQQVObjectModel, public NQMenu {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQDashboardModel)

    using Events = std::vector<std::shared_ptr<NQEventDescriptor>>;
    using Items = std::vector<std::shared_ptr<NQMenuItem>>;

    struct Contents {
        std::optional<std::string> title;
        std::optional<std::string> backgroundImageName;
        std::optional<std::string> headerImageName;
        NQMenuControlType controlType = NQMenuControlType::Default;
        Items items;
        Events notifications;
        Events events;
        bool showApplicationBars = true;
        std::optional<std::string> applicationBarsClassName;
        bool showLogoutButton = false;
        std::optional<std::string> styleClassName;
    };

    // The base reads the instance properties (a dictionary, or absent). A title
    // that is absent or empty becomes "Menu". Every item that links to a
    // parent gets the new dashboard; events get no parent here.
    static std::shared_ptr<NQDashboardModel> create(std::string name, const NQValue& instanceProperties,
                                                    Contents contents);
    // An empty dashboard: title "Menu", no items or events, application bars
    // shown, no logout button, control type Default.
    static std::shared_ptr<NQDashboardModel> create(std::string name, const NQValue& instanceProperties);

    NQDashboardModel(ConstructionKey, std::string name, const NQValue& instanceProperties, Contents contents);
    // The empty instance that an archive fills.
    NQDashboardModel() = default;

    const std::string& nonTranslatedTitle() const { return _nonTranslatedTitle; }
    // The notification events given at construction (what is archived).
    const Events& notificationEvents() const { return _notificationEvents; }

    std::optional<std::string> menuName() const override { return name(); }
    // The title in the current language of the dashboard's model, read afresh.
    std::optional<std::string> menuTitle() const override;
    std::optional<std::string> menuBackgroundImageName() const override { return _backgroundImageName; }
    std::optional<std::string> menuHeaderImageName() const override { return _headerImageName; }
    std::optional<std::string> menuSecurityLevel() const override { return securityLevel(); }
    Items menuItems() const override { return _items; }
    // The notification events followed by the dashboard's events, unless replaced.
    Events menuNotificationEvents() const override;
    // Replaces the combined list only: neither the notification events nor the events change.
    void setMenuNotificationEvents(Events events);
    Events menuEvents() const override { return _events; }
    bool menuShowApplicationBars() const override { return _showApplicationBars; }
    std::optional<std::string> menuApplicationBarsClassName() const override { return _applicationBarsClassName; }
    bool menuShowLogoutButton() const override { return _showLogoutButton; }
    std::optional<std::string> menuStyleClassName() const override { return _styleClassName; }
    std::optional<std::string> menuThemeClassFullName() const { return _styleClassName; }
    NQConnectivitySupportType menuConnectivitySupport() const override { return connectivitySupport(); }
    NQMenuControlType menuControlType() const override { return _controlType; }

    // After the base's keys: "title.nq" (required), "background.nq",
    // "header.nq", "items.nq", "notifications.nq", "events.nq" (required
    // lists), "controlType.nq" (0 to 3), "showApplicationBars.nq",
    // "showLogout.nq", "appBarsClassName.nq", "class.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _nonTranslatedTitle;
    std::optional<std::string> _backgroundImageName;
    std::optional<std::string> _headerImageName;
    Items _items;
    Events _events;
    Events _notificationEvents;
    mutable std::mutex _combinedNotificationsMutex;
    mutable std::optional<Events> _combinedNotifications;
    bool _showApplicationBars = true;
    std::optional<std::string> _applicationBarsClassName;
    bool _showLogoutButton = false;
    std::optional<std::string> _styleClassName;
    NQMenuControlType _controlType = NQMenuControlType::Default;
};
