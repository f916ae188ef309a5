/*
 * Read-only interface through which a user interface gets a dashboard's texts, images, items,
 * events and layout. Each member is pure virtual, so an implementer must answer them all, with an
 * empty optional where it has no text to give.
 */
#pragma once

#include "NQFoundation/enums/NQConnectivitySupportType.h"
#include "NQObjectsModel/application/NQMenuControlType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Forward declarations are enough here, since both types appear only inside shared pointers.
class NQEventDescriptor;
class NQMenuItem;

// A dashboard as the host's user interface reads it. Objects
// that answer it are model objects (NQModelObject).
class NQMenu {
public:
    virtual ~NQMenu() = default;

    virtual std::optional<std::string> menuName() const = 0;
    // In the current language.
    virtual std::optional<std::string> menuTitle() const = 0;
    virtual std::optional<std::string> menuBackgroundImageName() const = 0;
    virtual std::optional<std::string> menuHeaderImageName() const = 0;
    virtual std::optional<std::string> menuSecurityLevel() const = 0;
    // The vector is returned by value, but its elements are shared with whoever else holds them.
    virtual std::vector<std::shared_ptr<NQMenuItem>> menuItems() const = 0;
    virtual std::vector<std::shared_ptr<NQEventDescriptor>> menuNotificationEvents() const = 0;
    virtual std::vector<std::shared_ptr<NQEventDescriptor>> menuEvents() const = 0;
    virtual bool menuShowApplicationBars() const = 0;
    virtual std::optional<std::string> menuApplicationBarsClassName() const = 0;
    virtual bool menuShowLogoutButton() const = 0;
    virtual std::optional<std::string> menuStyleClassName() const = 0;
    virtual NQConnectivitySupportType menuConnectivitySupport() const = 0;
    virtual NQMenuControlType menuControlType() const = 0;
};
